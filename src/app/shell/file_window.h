// The text file window: a scrolling, read-only view of a text file (the ephemeris tables
// and scans in temporary files, the reports, README.TXT) that can be printed with the
// printer's control codes or saved under a new name. It reads the file once, when built.
#pragma once

#include <string>
#include <vector>

#include "core/settings.h"
#include "app/text_document.h"
#include "platform/textui/scroller.h"
#include "platform/textui/window.h"

namespace qv {

class TFileViewer : public tui::Scroller {
 public:
  // Reads `fileName`; when it cannot be opened the user is told and the viewer is not valid.
  TFileViewer(const tui::Rect& bounds, tui::ScrollBar* hScroll, tui::ScrollBar* vScroll,
              const std::string& fileName);

  void Draw(tui::Canvas& canvas) override;
  // Whether the file could be read, whatever the command.
  bool Valid(tui::Command command) override;

  const std::vector<std::string>& lines() const { return FileLines; }
  // The file's bytes as they were read, line ends and all.
  const std::string& contents() const { return FileBytes; }

 private:
  std::vector<std::string> FileLines;
  std::string FileBytes;
  bool IsValid = true;
};

class TFileWindow : public tui::Window {
 public:
  // A window over the desktop of the running application, leaving the status window free.
  TFileWindow(const std::string& FileName, const TPrinterCodes& Codes);

  // Prints on the system's printer with the window's printer codes and reports a failed job;
  // without a printer it says so and offers to save the text instead.
  void PrintFile();
  // Asks for a name and writes the file's bytes there unchanged; the window then shows that
  // name.
  void SaveFile();
  // Empty for a temporary file (it is still to be saved), otherwise the file's name.
  std::string GetTitle(int MaxSize) const override;
  bool HandleEvent(const tui::UiEvent& event) override;
  // Offers to save a temporary file before closing.
  void Close() override;

  TFileViewer* Viewer;
  std::string FName;
  TPrinterCodes PrinterCodes;
};

}  // namespace qv

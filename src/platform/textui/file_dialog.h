// The file-open dialog: a name input line with a history list, the list of the files of the
// current directory that match the wildcard (upper and lower case alike) followed by its
// subdirectories ("../" for the parent), and an "~O~pen" or "O~K~" button as the caller
// asks, with Cancel. Focusing a list entry puts it into the name line. Confirming
// (the button, Enter, a double click):
//   - a wildcard (with or without a directory) becomes the new mask and directory;
//   - a directory is entered;
//   - anything else is the chosen file: the dialog ends with OK (10) and FileName() gives
//     its full path (an existing file whose name differs only in case is taken instead).
// The dialog looks at directories without changing the current one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/textui/dialog.h"

namespace qv::tui {

class InputLine;
class ListBox;
class StaticText;

enum FileDialogFlags : std::uint8_t {
  kFileOpenButton = 0x01,  // "~O~pen"
  kFileOKButton = 0x02,    // "O~K~"
};

// Runs a file dialog on `wildcard` titled `title`, with the label "~N~ame", the button of
// `flags` and the history list `historyId`, in the running program: the chosen file's full
// path, or empty on Cancel or without a program.
std::string AskFileName(const std::string& wildcard, const std::string& title, std::uint8_t flags, int historyId);

class FileDialog : public Dialog {
 public:
  FileDialog(const std::string& wildcard, std::string title, const std::string& inputLabel, std::uint8_t flags,
             int historyId);

  // The full path of the chosen file (after the dialog ended with OK).
  const std::string& FileName() const { return fileName_; }
  const std::string& directory() const { return directory_; }
  const std::string& mask() const { return mask_; }
  // The entries the list shows.
  const std::vector<std::string>& items() const;

  bool Valid(Command command) override;
  bool HandleEvent(const UiEvent& event) override;

 private:
  void ReadDirectory();

  InputLine* name_;
  ListBox* files_;
  StaticText* info_;
  std::string directory_;
  std::string mask_;
  std::string fileName_;
};

}  // namespace qv::tui

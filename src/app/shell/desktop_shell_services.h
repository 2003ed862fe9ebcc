// The shell's services on the desktop of the running program: the status window, the
// progress window, the program's real range validator, text file windows, the Esc key of
// the graphics screen and the out-of-memory box.
#pragma once

#include "app/shell/progress_win.h"
#include "core/shell_services.h"

namespace qv {

class DesktopShellServices final : public ShellServices {
 public:
  void Status(const std::string& message) override;
  void OpenProgress() override;
  void UpdateProgress(float fraction, const std::string& message) override;
  void CloseProgress() override;
  void OpenTextFile(const std::string& fileName) override;
  bool EscPressed() override;
  void OutOfMemory() override;

 private:
  DesktopProgress progress_;
};

}  // namespace qv

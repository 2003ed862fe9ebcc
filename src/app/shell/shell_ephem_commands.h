// The shell's side of the Ephem menu's commands: their status messages go to the status
// window, the element commands switch the commands that need elements, long tables show
// the progress window, and a finished table opens in a text file window.
#pragma once

#include "app/shell/progress_win.h"
#include "ephem/commands/ephem_command_host.h"

namespace qv {

class ShellEphemCommandHost final : public EphemCommandHost {
 public:
  void Status(const std::string& message) override;
  void ElementsPresent(bool comet) override;
  void ElementsGone() override;
  std::unique_ptr<tui::Validator> RealRangeValidator(float min, float max) override;
  void OpenProgress() override;
  void UpdateProgress(float fraction, const std::string& message) override;
  void CloseProgress() override;
  bool EscPressed() override;
  void ShowTextFile(const std::string& fileName) override;
  void OutOfMemory() override;

 private:
  DesktopProgress progress_;
};

}  // namespace qv

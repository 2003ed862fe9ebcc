// The shell's side of the option commands: status messages go to the status window, the
// command sets they make stale are disabled, real-number fields get the program's real
// range validator, and the help file opens in a text file window.
#pragma once

#include "options/options_host.h"

namespace qv {

class ShellOptionsHost final : public OptionsHost {
 public:
  void Status(const std::string& message) override;
  void DisableImageCommands() override;
  void DisableMeasureCommands() override;
  std::unique_ptr<tui::Validator> RealRangeValidator(float min, float max) override;
  void OpenTextFile(const std::string& fileName) override;
};

}  // namespace qv

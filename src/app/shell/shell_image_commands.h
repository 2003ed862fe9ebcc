// The shell's side of the image commands: their status messages go to the status window,
// the commands that need an image are switched as a load requires, real-number fields get
// the program's real range validator, and a frame just loaded gets its time in UT and the
// image parameter dialog.
#pragma once

#include "images/commands/image_command_host.h"

namespace qv {

class ShellImageCommandHost final : public ImageCommandHost {
 public:
  void Status(const std::string& message) override;
  void DisableImageCommands() override;
  void EnableImageCommands() override;
  std::unique_ptr<tui::Validator> RealRangeValidator(float min, float max) override;
  void CorrectTimeZone(ImageType& image) override;
  void EditImageParam(ImageType& image) override;
};

}  // namespace qv

// What the image commands need of the application shell that runs them: its status window
// message, the commands that need an image, and the validator of real-number fields. The
// shell implements it; the commands never include a shell header.
#pragma once

#include <memory>
#include <string>

#include "platform/textui/validators.h"

namespace qv {

class ImageCommandHost {
 public:
  virtual ~ImageCommandHost() = default;

  // Refreshes the status window with `message` on its message line.
  virtual void Status(const std::string& message) = 0;
  // Disables every command that needs a loaded image (while a load runs).
  virtual void DisableImageCommands() = 0;
  // Enables them again after a successful load (the information box of a measurement
  // stays as it is: it needs a measurement of the new image first).
  virtual void EnableImageCommands() = 0;
  // The validator of a real-number input line with the bounds `min` and `max`.
  virtual std::unique_ptr<tui::Validator> RealRangeValidator(float min, float max) = 0;
};

}  // namespace qv

// What the image commands need of the application shell that runs them: its status window
// message, the commands that need an image, the validator of real-number fields, and the
// image parameters of a frame just loaded (time zone and parameter dialog, which live in a
// higher layer). The shell implements it; the commands never include a shell header.
#pragma once

#include <memory>
#include <string>

#include "images/image.h"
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
  // Turns the clock time read from the file of `image`, just loaded, into Universal Time
  // with the time zone of the settings (unless the file marks it as UT).
  virtual void CorrectTimeZone(ImageType& image) = 0;
  // The image parameter dialog on `image`, just loaded: the observer confirms or corrects
  // its time, the observer and the object.
  virtual void EditImageParam(ImageType& image) = 0;
};

}  // namespace qv

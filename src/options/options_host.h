// What the option commands need of the application shell that runs them: its status window,
// the command sets a new camera type or new settings make stale, the validator of
// real-number fields and text file windows. The shell implements it; the commands never
// include a shell header.
#pragma once

#include <memory>
#include <string>

#include "platform/textui/validators.h"

namespace qv {

class OptionsHost {
 public:
  virtual ~OptionsHost() = default;

  // Refreshes the status window with `message` on its message line.
  virtual void Status(const std::string& message) = 0;
  // Disables every command that needs the loaded frame (it is gone with a new camera type).
  virtual void DisableImageCommands() = 0;
  // Disables recalling the stars and measuring (the reference stars are gone).
  virtual void DisableMeasureCommands() = 0;
  // The validator of a real-number input line with the bounds `min` and `max`.
  virtual std::unique_ptr<tui::Validator> RealRangeValidator(float min, float max) = 0;
  // Opens a text file window on `fileName` on the desktop, printing with the settings'
  // printer codes; the window stays open when the command returns.
  virtual void OpenTextFile(const std::string& fileName) = 0;
};

}  // namespace qv

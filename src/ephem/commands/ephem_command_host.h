// What the commands of the Ephem menu need of the application shell that runs them: the
// status window, the commands that follow the state of the elements, the real-number
// validator, the progress window and the Esc key, the text file window of a finished table and the
// out-of-memory notice. The shell implements it; the commands never include a shell header.
#pragma once

#include <memory>
#include <string>

#include "platform/textui/validators.h"

namespace qv {

class EphemCommandHost {
 public:
  virtual ~EphemCommandHost() = default;

  // Refreshes the status window with `message` on its message line.
  virtual void Status(const std::string& message) = 0;
  // Valid elements are there: the commands that need them are enabled, the entry command of
  // the same kind (comet or minor planet) as well, the other one disabled.
  virtual void ElementsPresent(bool comet) = 0;
  // No elements: the commands that need them are disabled, both entry commands enabled.
  virtual void ElementsGone() = 0;
  // The validator of a real-number input line with the bounds `min` and `max`.
  virtual std::unique_ptr<tui::Validator> RealRangeValidator(float min, float max) = 0;
  // The progress window of the desktop: opened, updated with the part done (0..1) and a
  // message, closed.
  virtual void OpenProgress() = 0;
  virtual void UpdateProgress(float fraction, const std::string& message) = 0;
  virtual void CloseProgress() = 0;
  // Takes a waiting key, if there is one, and tells whether it was Esc (long loops end on it).
  virtual bool EscPressed() = 0;
  // Opens a text file window on `fileName` (printed with the printer codes of the settings).
  virtual void ShowTextFile(const std::string& fileName) = 0;
  // "Not enough memory available to complete operation."
  virtual void OutOfMemory() = 0;
};

}  // namespace qv

// What the application shell offers every layer below it: the status window's message, the
// progress window of long work, text file windows,
// the Esc key, the error and warning boxes of work that runs unattended as well (loading,
// scaling and filtering images) and the out-of-memory notice. The shell installs its
// implementation once, like the screen; until then (tests, programs without a desktop) a silent
// default answers, so the commands and dialogs run anywhere. A dialog's own message boxes need
// no shell: tui::ErrorBox and tui::WarningBox serve every layer.
#pragma once

#include <memory>
#include <string>


namespace qv {

class ShellServices {
 public:
  virtual ~ShellServices() = default;

  // Refreshes the status window with `message` on its message line.
  virtual void Status(const std::string& message);
  // The progress window: opened, updated with the part done (0..1) and a message, closed;
  // calls come in this order, at most one window at a time (ProgressWindow keeps to that).
  virtual void OpenProgress();
  virtual void UpdateProgress(float fraction, const std::string& message);
  virtual void CloseProgress();
  // Opens a text file window on `fileName` that stays open when the caller returns.
  virtual void OpenTextFile(const std::string& fileName);
  // An error or a warning box with an OK button, every line of `text` centred; the default
  // is the running application's error or warning box (nothing without one). Work that a
  // test or a batch runs without a desktop reports through here, so they can record it.
  virtual void ShowError(const std::string& text);
  virtual void ShowWarning(const std::string& text);
  // Takes a waiting key, if there is one, and tells whether it was Esc (long loops end on it).
  virtual bool EscPressed();
  // "Not enough memory available to complete operation."
  virtual void OutOfMemory();
};

// The installed services, or the silent default.
ShellServices& Shell();
// Installs `services` (nullptr: the silent default) and returns the ones installed before.
ShellServices* SetShellServices(ShellServices* services);

// Installs `services` for the lifetime of the object and puts the previous ones back.
class ScopedShellServices {
 public:
  explicit ScopedShellServices(ShellServices& services) : previous_(SetShellServices(&services)) {}
  ~ScopedShellServices() { SetShellServices(previous_); }
  ScopedShellServices(const ScopedShellServices&) = delete;
  ScopedShellServices& operator=(const ScopedShellServices&) = delete;

 private:
  ShellServices* previous_;
};

}  // namespace qv

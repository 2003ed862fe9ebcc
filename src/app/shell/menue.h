// The application object: menu bar, status line, the status window and the clock on the
// desktop, the dispatch of every menu command, the DOS shell's message, and the exit
// sequence. One exists while the program runs (Main).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/clock_view.h"
#include "app/shell/status_win.h"
#include "core/switches.h"
#include "platform/screen/screen.h"
#include "platform/textui/program.h"

namespace qv {

class Menue : public tui::Program {
 public:
  // Builds the desktop with its menus (disabling what needs an image, stars or elements),
  // the status window and the clock, evaluates "/NOSVGA", and reads the settings (telling
  // the user when QUELVARA.INI is missing or corrupt).
  explicit Menue(const std::vector<std::string>& arguments);
  ~Menue() override;

  // Every command not taken by a window or the framework: the status message is cleared,
  // the command's routine runs, and then the command states and the status window follow
  // the program's state; a command without one says "Function not implemented!". The key
  // of a greyed command says what the command needs.
  bool HandleEvent(const tui::UiEvent& event) override;
  // Shown before the DOS shell starts.
  void WriteShellMsg() override;
  // Advances the clock.
  void Idle() override;

  // Shows the status window with the welcome message and runs the event loop until Exit.
  tui::Command Run();
  // The exit sequence: the question about unsaved elements, then FinishExit.
  void Done();


  TClockView* Clock;
  TStatusWin* StatWin;

 private:
  // The key of a greyed menu command: the status window says what the command needs
  // ("Load an image first."). False for any other key.
  bool TellWhatAGreyedCommandNeeds(const KeyEvent& key);

  std::unique_ptr<TStatusWin> statusWindow_;  // until Run puts it on the desktop
  std::vector<std::string> arguments_;
};

// The part of the exit sequence that asks nothing: the settings files saved (`complain` names
// one that cannot be written), the image freed, the graphics closed, the temporary files
// deleted. Alone it ends a program that a signal stopped, where nobody answers a box.
void FinishExit(const std::function<void(const std::string&)>& complain);

// The running application, or nullptr.
extern Menue* Main;

// Refreshes the status window of the running application with `message` on its message
// line; nothing without one.
void ShowStatus(const std::string& message);

// The global state at start-up: the image of the configured camera type, the remembered
// dialog state, the switches "/ED" and "/MB", no report written yet, no elements.
void InitVars(const std::vector<std::string>& arguments);

}  // namespace qv

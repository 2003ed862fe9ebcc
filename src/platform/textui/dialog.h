// A dialog: a grey window that can be moved and closed, executed modally and centred on the
// desktop (Program::ExecView). Esc (or the close icon) ends it with Cancel; Enter presses
// the focused button, or the default button when no button has the focus; the commands OK,
// Cancel, Yes and No end it. Before any of them but Cancel ends it, every view is asked
// whether it is valid (an input line checks its validator): an invalid one reports, takes
// the focus, and the dialog stays open. A dialog that ends with anything but Cancel first
// broadcasts kCmRecordHistory, so history lists remember what was entered.
// Tab and Shift+Tab move the focus in the order the controls were inserted.
#pragma once

#include <string>

#include "platform/textui/window.h"

namespace qv::tui {

class Button;

class Dialog : public Window {
 public:
  // `width` x `height` cells; ExecView centres it.
  Dialog(int width, int height, std::string title);
  explicit Dialog(const Rect& bounds, std::string title);

  bool HandleEvent(const UiEvent& event) override;
  // Ends the dialog with `command` if its views agree (see above).
  void TryEnd(Command command);

 protected:
  // The button that Enter presses: the focused one, else the default one.
  Button* ButtonForEnter() const;
};

}  // namespace qv::tui

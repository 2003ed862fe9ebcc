// A push button: its title centred on a green face with a shadow, two rows high. Pressing it
// (click, Space while focused, Enter, its hotkey) posts its command; a button whose command
// is disabled is greyed and cannot be pressed. A default button is pressed by Enter when no
// other button has the focus.
#pragma once

#include <cstdint>
#include <string>

#include "platform/textui/view.h"

namespace qv::tui {

enum ButtonFlags : std::uint8_t {
  kButtonNormal = 0,
  kButtonDefault = 1,
};

class Button : public View {
 public:
  Button(const Rect& bounds, std::string title, Command command, std::uint8_t flags = kButtonNormal);

  const std::string& title() const { return title_; }
  Command command() const { return command_; }
  bool isDefault() const { return (flags_ & kButtonDefault) != 0; }
  // Pressable: enabled itself and its command enabled.
  bool pressable() const;

  // What a press does: posts the command. Buttons with more to do override it and call
  // the base first.
  virtual void Press();

  void Draw(Canvas& canvas) override;
  bool HandleEvent(const UiEvent& event) override;

 private:
  std::string title_;
  Command command_;
  std::uint8_t flags_;
};

}  // namespace qv::tui

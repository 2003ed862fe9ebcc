// A label: a text with a hotkey, linked to a control. Clicking it or pressing its hotkey
// (Alt+letter, or the letter alone when the focused control does not take letters) gives the
// linked control the focus. It is highlighted while its control has the focus.
#pragma once

#include <string>

#include "platform/textui/view.h"

namespace qv::tui {

class Label : public View {
 public:
  Label(const Rect& bounds, std::string text, View* link);

  View* link() const { return link_; }
  const std::string& text() const { return text_; }

  void Draw(Canvas& canvas) override;
  bool HandleEvent(const UiEvent& event) override;

 private:
  void FocusLink();

  std::string text_;
  View* link_;
};

}  // namespace qv::tui

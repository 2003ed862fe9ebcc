/*
 * Turns a grey, movable, closable, non-tileable window into a modal dialog whose Enter, Esc and
 * OK/Cancel/Yes/No handling all end through TryEnd.
 */
#include "platform/textui/dialog.h"

#include "platform/textui/button.h"
#include "platform/textui/key_text.h"

namespace qv::tui {

Dialog::Dialog(int width, int height, std::string title)
    : Dialog(Rect(0, 0, width, height), std::move(title)) {}

Dialog::Dialog(const Rect& bounds, std::string title)
    : Window(bounds, std::move(title), 0, WindowPalette::kGrey) {
  SetFlags(kWindowMove | kWindowClose);
  SetTileable(false);
}

Button* Dialog::ButtonForEnter() const {
  // A focused button wins over the default one; otherwise the first visible default button in
  // insertion order is used.
  if (auto* focusedButton = dynamic_cast<Button*>(current()); focusedButton != nullptr) return focusedButton;
  for (View* view : views()) {
    auto* button = dynamic_cast<Button*>(view);
    if (button != nullptr && button->isDefault() && button->visible()) return button;
  }
  return nullptr;
}

void Dialog::TryEnd(Command command) {
  // Cancel skips both the validity check and the history broadcast.
  if (command != kCmCancel && !Valid(command)) return;
  if (command != kCmCancel) HandleEvent(UiEvent::Broadcast(kCmRecordHistory));
  EndModal(command);
}

bool Dialog::HandleEvent(const UiEvent& event) {
  // Enter is handled only in a modal dialog; when neither a non-button control nor an enabled
  // button takes it, it is not passed on to Window.
  if (event.IsKey() && IsEnter(event.key) && modal()) {
    // The focused control sees Enter first only when it is a list or the like that uses it;
    // buttons are pressed here.
    if (current() != nullptr && dynamic_cast<Button*>(current()) == nullptr && current()->HandleEvent(event)) {
      return true;
    }
    if (Button* button = ButtonForEnter(); button != nullptr && button->enabled()) {
      button->Press();
      return true;
    }
    return false;
  }
  if (Window::HandleEvent(event)) return true;
  // Esc is checked after Window::HandleEvent, so a view that uses Esc sees it first.
  if (event.IsKey() && IsEsc(event.key)) {
    TryEnd(kCmCancel);
    return true;
  }
  if (event.kind == EventKind::kCommand && modal()) {
    switch (event.command) {
      case kCmOK:
      case kCmCancel:
      case kCmYes:
      case kCmNo:
        TryEnd(event.command);
        return true;
      default: break;
    }
  }
  return false;
}

}  // namespace qv::tui

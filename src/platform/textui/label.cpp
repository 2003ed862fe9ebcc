/*
 * Draws a label's text with its marked hotkey, lit while the linked view has the focus, and moves
 * the focus to that view when the label is clicked or its hotkey is pressed.
 */
#include "platform/textui/label.h"

#include "platform/textui/group.h"
#include "platform/textui/key_text.h"

namespace qv::tui {

Label::Label(const Rect& bounds, std::string text, View* link) : View(bounds), text_(std::move(text)), link_(link) {}

void Label::Draw(Canvas& canvas) {
  const ColourScheme& s = scheme();
  const bool lit = link_ != nullptr && link_->focused();
  const Attribute normal = lit ? s.labelSelected : s.labelNormal;
  canvas.Fill(extent(), ' ', normal);
  canvas.MarkedText(1, 0, text_, normal, s.labelShortcut);
}

void Label::FocusLink() {
  // A null or unselectable link is left alone, but the click or hotkey is still reported as
  // handled.
  if (link_ != nullptr && link_->selectable()) link_->Select();
}

bool Label::HandleEvent(const UiEvent& event) {
  if (event.kind == EventKind::kMouseDown) {
    FocusLink();
    return true;
  }
  if (!event.IsKey()) return false;
  // IsHotkey is told whether the owner is in its post-process phase, which changes how the key may
  // match.
  const bool postProcess = owner() != nullptr && owner()->phase() == Phase::kPostProcess;
  if (IsHotkey(event.key, HotkeyOf(text_), postProcess)) {
    FocusLink();
    return true;
  }
  return false;
}

}  // namespace qv::tui

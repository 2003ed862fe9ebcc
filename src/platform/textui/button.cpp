/*
 * Implements the push button. One test, pressable (the view enabled and its command enabled),
 * decides its colours and whether mouse and key presses do anything. Press posts the command
 * through the event loop, and HandleEvent reaches it from a click on the face row, from Space, or
 * from the title's hotkey.
 */
#include "platform/textui/button.h"

#include "platform/textui/command_set.h"
#include "platform/textui/event_loop.h"
#include "platform/textui/group.h"
#include "platform/textui/key_text.h"

namespace qv::tui {

namespace {
constexpr unsigned char kShadowRight = 220;   // lower half block
constexpr unsigned char kShadowBelow = 223;   // upper half block
}  // namespace

Button::Button(const Rect& bounds, std::string title, Command command, std::uint8_t flags)
    : View(bounds), title_(std::move(title)), command_(command), flags_(flags) {
  SetSelectable(true);
}

bool Button::pressable() const { return enabled() && CommandEnabled(command_); }

void Button::Press() {
  if (!pressable()) return;
  PostCommand(command_);
}

void Button::Draw(Canvas& canvas) {
  const ColourScheme& s = scheme();
  // Colour priority: disabled over focused over default over normal.
  Attribute face = s.buttonNormal;
  if (!pressable()) {
    face = s.buttonDisabled;
  } else if (focused()) {
    face = s.buttonSelected;
  } else if (isDefault()) {
    face = s.buttonDefault;
  }
  // The hotkey letter is highlighted only when the button can be pressed; otherwise it takes the
  // face colour.
  const Attribute hot = pressable() ? s.buttonShortcut : face;
  const int w = width() - 1;  // the last column is the shadow
  canvas.Fill(Rect(0, 0, w, 1), ' ', face);
  const int length = DisplayLength(title_);
  // Example: width 12 leaves an 11-column face, and a title of display length 5 starts at column
  // 3.
  const int x = std::max(0, (w - length) / 2);
  canvas.MarkedText(x, 0, title_, face, hot);
  // Keeps the upper four bits of the interior attribute and clears the lower four.
  const Attribute shadow = static_cast<Attribute>(s.interior & 0xF0);
  canvas.Put(w, 0, kShadowRight, shadow);
  // The shadow row starts at column 1, so it appears shifted one cell right under the face.
  for (int i = 1; i <= w; ++i) canvas.Put(i, 1, kShadowBelow, shadow);
}

bool Button::HandleEvent(const UiEvent& event) {
  if (event.kind == EventKind::kMouseDown) {
    // A mouse down is always consumed, but only a click on the face row (y 0) presses; a click on
    // the shadow row does nothing.
    if (pressable() && ToLocal(event.mouse).y == 0) Press();
    return true;
  }
  if (!event.IsKey() || !pressable()) return false;
  const bool postProcess = owner() != nullptr && owner()->phase() == Phase::kPostProcess;
  // Space presses only when the key isn't reaching the button in its owner's post-process pass.
  if (!postProcess && event.key.character == ' ') {
    Press();
    return true;
  }
  if (IsHotkey(event.key, HotkeyOf(title_), postProcess || focused())) {
    Press();
    return true;
  }
  return false;
}

}  // namespace qv::tui

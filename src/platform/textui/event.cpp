/*
 * Converts a screen queue event: keys keep their KeyEvent, and mouse actions map to the three
 * mouse kinds with position, buttons and double-click copied.
 */
#include "platform/textui/event.h"

namespace qv::tui {

UiEvent UiEvent::FromScreen(const Event& event) {
  if (event.IsKey()) return Key(event.key);
  UiEvent e;
  switch (event.mouse.action) {
    case MouseAction::kDown: e.kind = EventKind::kMouseDown; break;
    case MouseAction::kUp: e.kind = EventKind::kMouseUp; break;
    case MouseAction::kMove: e.kind = EventKind::kMouseMove; break;
  }
  e.mouse = {event.mouse.x, event.mouse.y};
  e.buttons = event.mouse.buttons;
  e.doubleClick = event.mouse.doubleClick;
  return e;
}

}  // namespace qv::tui

/*
 * Wraps the screen object of TheScreen for the graphics loops. The functions that move or confine
 * the pointer hide it through a HiddenPointer for the length of the call.
 */
#include "graphics/graph_input.h"

#include "platform/screen/keys.h"
#include "platform/screen/screen.h"

namespace qv {

HiddenPointer::HiddenPointer() { TheScreen().HideMouse(); }
HiddenPointer::~HiddenPointer() { TheScreen().ShowMouse(); }

void MoveMouse(int x, int y) {
  HiddenPointer hidden;
  TheScreen().MoveMouse(x, y);
}

void MouseWhereXY(int& x, int& y) {
  x = TheScreen().mouseX();
  y = TheScreen().mouseY();
}

void SetMouseWin(int x1, int y1, int x2, int y2) {
  HiddenPointer hidden;
  Screen& screen = TheScreen();
  screen.SetMouseLimits({x1, y1, x2, y2});
  // Integer division picks the centre, rounding down: limits 0 to 639 give 319.
  screen.MoveMouse((x1 + x2) / 2, (y1 + y2) / 2);
}

bool EscPressed() {
  Screen& screen = TheScreen();
  if (!screen.KeyPressed()) return false;
  return screen.ReadKey().character == kEscCharacter;
}

void WaitForPictureEnd() {
  Screen& screen = TheScreen();
  screen.ShowMouse();
  for (;;) {
    const Event event = screen.WaitEvent();
    // A press of any mouse button ends the wait; keys end it only for Esc, Alt+F3 or Enter, and
    // all other events are skipped.
    if (event.IsMouse() ? event.mouse.action == MouseAction::kDown
                        : IsEscOrAltF3(event.key) || event.key.character == kEnterCharacter) {
      break;
    }
  }
  screen.HideMouse();
}

bool IsEscOrAltF3(const KeyEvent& key) {
  return key.character == kEscCharacter || (key.IsExtended() && key.scanCode == scancode::kAltF1 + 2);
}

bool ArrowStep(const KeyEvent& key, int step, int& dx, int& dy) {
  // Both steps are cleared first, so callers see 0 on every false return.
  dx = 0;
  dy = 0;
  if (!key.IsExtended()) return false;
  switch (key.scanCode) {
    case scancode::kLeft: dx = -step; return true;
    case scancode::kRight: dx = step; return true;
    case scancode::kUp: dy = -step; return true;
    case scancode::kDown: dy = step; return true;
    default: return false;
  }
}

}  // namespace qv

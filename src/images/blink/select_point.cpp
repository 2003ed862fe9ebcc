// SelectPoint.
#include <algorithm>

#include "core/settings.h"
#include "graphics/graph_input.h"
#include "images/blink/blink_input.h"
#include "images/camera_images.h"
#include "images/image_ui.h"
#include "platform/screen/keys.h"
#include "platform/screen/screen.h"

namespace qv {

namespace {

constexpr int kMarkedHz = 200;
constexpr int kMarkedMs = 100;

}  // namespace

// True only for a press of the left button while no other button is held, so chords and releases
// do not count.
bool LeftPressAlone(const MouseEvent& mouse) {
  return mouse.action == MouseAction::kDown && mouse.changed == kLeftButton && mouse.buttons == kLeftButton;
}

bool SelectPoint(ScreenPoint origin, PixelPoint& point) {
  Screen& screen = TheScreen();
  const int binning = std::max<int>(Image->Binning, 1);
  screen.ShowMouse();
  bool marked = false;
  for (bool done = false; !done;) {
    const Event event = screen.WaitEvent();
    int mx = 0;
    int my = 0;
    // The pointer position is read after every event, so Enter marks wherever the mouse or the
    // arrow keys last left the pointer.
    MouseWhereXY(mx, my);
    if (event.IsMouse()) {
      marked = done = LeftPressAlone(event.mouse);
    } else if (event.key.character == kEnterCharacter) {
      marked = done = true;
    } else if (IsEscOrAltF3(event.key)) {
      done = true;
    } else if (int dx = 0, dy = 0; ArrowStep(event.key, 1, dx, dy)) {
      MoveMouse(mx + dx, my + dy);
    }
    if (marked) point = MarkedPixel(mx, my, origin, binning);
  }
  screen.HideMouse();
  // The beep sounds only for a mark, and only when sound is on in the settings.
  if (marked && InitData.Sound) CurrentImageUi().Beep(kMarkedHz, kMarkedMs);
  return marked;
}

}  // namespace qv

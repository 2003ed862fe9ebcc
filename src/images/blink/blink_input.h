// The two places where the blink comparison takes clicks: marking a reference point on each
// frame, and the pixel positions shown on the first frame while the blinking is stopped.
#pragma once

#include "images/blink/blink_geometry.h"
#include "platform/screen/events.h"

namespace qv {

// SelectPoint: waits until the user marks a point of the frame in Image whose top left pixel
// is at `origin` (a click of the left button alone, or Enter at the pointer; the arrow keys
// move the pointer by one pixel). True with `point` set to the marked image pixel, after a
// 200 Hz beep when the sound is on; false on Esc or Alt+F3, `point` untouched.
bool SelectPoint(ScreenPoint origin, PixelPoint& point);

// PositionReadout: "Click for x/y Positions" at the foot of the screen; each click of the
// left button alone within the common area shows the image pixel under it in a box with a
// Close button (a click more than a pixel off the frame only beeps). Ends at the next key,
// which it returns: that key is the blink loop's next key.
KeyEvent PositionReadout(ScreenPoint origin, int cols, int rows, const CommonArea& area, int binning);

// A press of the left button with no other button held.
bool LeftPressAlone(const MouseEvent& mouse);

}  // namespace qv

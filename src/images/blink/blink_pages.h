// The video pages of a blink comparison: the message line at the top of the screen, each
// frame drawn on its own page where the marks place it, the masks outside the common area
// with the names and the help line, and the redraw of every page for a new scaling.
#pragma once

#include <string>

#include "images/blink/blink_session.h"

namespace qv {

// A message at the top centre of the screen, in white; Remove writes it again in black.
class BlinkMessage {
 public:
  explicit BlinkMessage(std::string text);
  void Remove();

 private:
  std::string text_;
};

// Draws the frame in Image on the active page where `placement` puts it: turned when the
// placement says so, else shifted. False on Esc while drawing.
bool DrawBlinkFrame(const FramePlacement& placement);

// DrawBlinkPages: on every page j = 0..n-1 black bars outside the common area, the names of
// all frames at (tx, ty + 10 (i - 1)) (the page's own frame in white, the others in light
// grey) and the help line at the foot. Page 0 is active afterwards.
void DrawBlinkPages(const BlinkSession& session, int tx, int ty);

// RescaleBlinkImages: F5..F8 (`fkey` 5..8) change the scaling percentages of `session`, and
// every frame is loaded, filtered, scaled and drawn again on its page, the last first. False
// when a frame fails to load (the reader has reported it); page 0 is active afterwards.
bool RescaleBlinkImages(int fkey, BlinkSession& session);

}  // namespace qv

// The drawn parts of the pixel inspection and its zoom view: the readout box with its two
// centred lines and the cursors, both drawn in exclusive-or so that drawing them again
// takes them away.
#pragma once

#include <string>

#include "images/commands/examination_geometry.h"

namespace qv {

// The 220 x 30 pixel box centred at (cx, cy) with its two lines of text. Each view has its
// own: a line is taken away by writing the previous text again in colour 0.
class Readout {
 public:
  // Draws the empty box, titled `title` (none when empty).
  Readout(int cx, int cy, const std::string& title);
  // Replaces the two lines.
  void Show(const std::string& upper, const std::string& lower);

 private:
  void Write(const std::string& upper, const std::string& lower, int colour) const;
  int cx_;
  int cy_;
  std::string upper_;
  std::string lower_;
};

// The cross of the pixel inspection at `centre`: four arms of 5 pixels that leave the
// centre pixel free.
void ToggleCross(ScreenPoint centre);
// The cursor of the zoom view around the zoomed pixel whose square of `zoom` pixels starts
// at `square`: a square frame and four arms out to three squares away.
void ToggleZoomCursor(ScreenPoint square, int zoom);

}  // namespace qv

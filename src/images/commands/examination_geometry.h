// The arithmetic of the pixel inspection and its zoom view: where the frame stands, where a
// pixel lands on the screen and back, how the cursor moves, the zoomed section and the
// readout text. No drawing here, so all of it can be checked without a screen.
#pragma once

#include <string>

#include "images/image_param.h"

namespace qv {

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// The top left corner handed to Display for a frame of cols x rows reduced by `binning`,
// so that the frame with its readout below stands in the middle of a maxX x maxY screen.
ScreenPoint InspectionOrigin(int maxX, int maxY, int cols, int rows, int binning);

// The screen point of image pixel (x, y) in a frame whose inner top left corner is `origin`.
ScreenPoint CrossPoint(ScreenPoint origin, int x, int y, int binning);

// The image pixel under screen point (mx, my), kept within 1..cols and 1..rows.
ScreenPoint PixelAtScreen(ScreenPoint origin, int mx, int my, int binning, int cols, int rows);

// `position` moved by `step`, kept within 1..last.
int MoveWithin(int position, int step, int last);

// The section the zoom view shows: W x H pixels with top left pixel (X0, Y0), centred on
// the cursor. W and H are odd, so the cursor's pixel has a middle.
struct ZoomSection {
  int X0 = 0;
  int Y0 = 0;
  int W = 0;
  int H = 0;
  bool operator==(const ZoomSection&) const = default;
};
ZoomSection ZoomSectionAt(int maxX, int maxY, int zoom, int x, int y);

// `position` kept within 1..last and one pixel inside first..first + size - 1.
int KeepInSection(int position, int first, int size, int last);

// "x: 0012  y: 0003  I: 00007".
std::string ReadoutText(int x, int y, Word value);

}  // namespace qv

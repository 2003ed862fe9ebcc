/*
 * Computes the geometry of the blink comparison and the state its keys drive. BlinkOrigin centres
 * the binned first frame. Clicks become image pixels, and the marked points shift and turn each
 * later frame onto frame 1. CommonArea narrows to what every frame covers, and BlinkControl keeps
 * the speed and page.
 */
#include "images/blink/blink_geometry.h"

#include <algorithm>

#include "ephem/angles.h"
#include "graphics/graph_input.h"

namespace qv {

ScreenPoint BlinkOrigin(const ScreenExtent& screen, int cols, int rows, int binning) {
  // Example: on a 640 x 350 screen (maximum 639, 349), an 800 x 600 frame with binning 2 gives x =
  // 319 - 200 = 119 and y = 174 - 150 = 24.
  return {screen.maxX / 2 - cols / (2 * binning), screen.maxY / 2 - rows / (2 * binning)};
}

PixelPoint MarkedPixel(int mx, int my, ScreenPoint origin, int binning) {
  return {(mx - origin.x + 1) * binning, (my - origin.y + 1) * binning};
}

PixelPoint ReadoutPixel(int mx, int my, ScreenPoint origin, int binning) {
  // With binning 2 and a click 3 pixels right of the origin, MarkedPixel gives (3 + 1) * 2 = 8 and
  // this gives 3 * 2 + 1 = 7.
  return {(mx - origin.x) * binning + 1, (my - origin.y) * binning + 1};
}

bool ReadoutOffFrame(PixelPoint pixel, int cols, int rows) {
  // Only pixels beyond one past an edge are refused: x = -1 or cols + 2 fails, while 0 and cols +
  // 1 pass.
  return pixel.x < 0 || pixel.y < 0 || pixel.x > cols + 1 || pixel.y > rows + 1;
}

ScreenPoint FirstFramePointOnScreen(const BlinkPoints& marks, int p, ScreenPoint origin, int binning) {
  const PixelPoint first = marks.At(1, p);
  return {first.x / binning + origin.x - 1, first.y / binning + origin.y - 1};
}

FramePlacement PlaceFrame(const BlinkPoints& marks, int k, ScreenPoint origin, int binning) {
  const PixelPoint a1 = marks.At(1, 1);
  const PixelPoint a2 = marks.At(1, 2);
  const PixelPoint k1 = marks.At(k, 1);
  const PixelPoint k2 = marks.At(k, 2);
  FramePlacement placement;
  // The shift is in screen pixels. If frame k's first point lies 20 image pixels right of frame
  // 1's, binning 2 moves its top left 10 pixels to the left.
  placement.topLeft = {origin.x - (k1.x - a1.x) / binning, origin.y - (k1.y - a1.y) / binning};
  if (k > 1 && marks.TwoPoints) {
    // Both directions measured from the y axis towards the x axis: ArcTan2 takes y first.
    placement.turned = true;
    placement.angle = static_cast<float>(ArcTan2(a1.x - a2.x, a1.y - a2.y) - ArcTan2(k1.x - k2.x, k1.y - k2.y));
    placement.pivot = k1;
    placement.pivotOnScreen = {a1.x / binning + origin.x, a1.y / binning + origin.y};
  }
  return placement;
}

void CommonArea::Include(ScreenPoint topLeft, int cols, int rows, int binning) {
  L = std::max(L, topLeft.x);
  T = std::max(T, topLeft.y);
  R = std::min(R, topLeft.x + cols / binning);
  B = std::min(B, topLeft.y + rows / binning);
}

std::string FrameDialogTitle(int i) {
  const char* suffix = i == 2 ? "nd" : i == 3 ? "rd" : "th";
  return std::to_string(i) + suffix + " Image";
}

void ChangeBlinkScaling(int fkey, float& lo, float& hi) {
  switch (fkey) {
    case 5: lo += 5; break;
    case 6: lo -= 5; break;
    case 7: hi -= 0.25f; break;
    case 8: hi += 0.25f; break;
    default: break;
  }
}

void BlinkControl::KeyRead(const KeyEvent& key) {
  const unsigned char c = key.character;
  // Any key releases the stop except '0', which holds the current page.
  stoppedHere_ = c == '0';
  if (c >= '0' && c <= '9') speed_ = c - '0';
  if (c == kEscCharacter) ended_ = true;
}

void BlinkControl::Advance() {
  if (!stoppedHere_) page_ = (page_ + 1) % frames_;
}

}  // namespace qv

/*
 * Maps between 1-based image pixels and screen points for the inspection view and its zoom
 * section, and formats the readout text. Results are clamped so positions stay inside the frame
 * even when a size is zero.
 */
#include "images/commands/examination_geometry.h"

#include <algorithm>

#include "platform/base/numeric.h"

namespace qv {

ScreenPoint InspectionOrigin(int maxX, int maxY, int cols, int rows, int binning) {
  return {maxX / 2 - cols / (2 * binning) - 3, maxY / 2 - rows / (2 * binning) - 33};
}

ScreenPoint CrossPoint(ScreenPoint origin, int x, int y, int binning) {
  const double b = binning;
  // Rounds x / binning + 0.45 and steps back one so that pixel 1 lands on origin; with binning 2
  // and x = 3, 1.95 rounds to 2, which gives origin.x + 1.
  return {origin.x + static_cast<int>(Round(x / b + 0.45)) - 1,
          origin.y + static_cast<int>(Round(y / b + 0.45)) - 1};
}

ScreenPoint PixelAtScreen(ScreenPoint origin, int mx, int my, int binning, int cols, int rows) {
  return {std::clamp((mx - origin.x) * binning + 1, 1, std::max(cols, 1)),
          std::clamp((my - origin.y) * binning + 1, 1, std::max(rows, 1))};
}

int MoveWithin(int position, int step, int last) { return std::clamp(position + step, 1, std::max(last, 1)); }

ZoomSection ZoomSectionAt(int maxX, int maxY, int zoom, int x, int y) {
  ZoomSection section;
  section.W = (maxX - 49) / zoom;
  section.H = (maxY - 74) / zoom;
  // Even sizes lose one so the cursor's pixel has equal neighbours on each side; with maxX 639 and
  // zoom 5, (639 - 49) / 5 = 118 becomes 117.
  if (section.W % 2 == 0) --section.W;
  if (section.H % 2 == 0) --section.H;
  section.X0 = x - section.W / 2;
  section.Y0 = y - section.H / 2;
  return section;
}

int KeepInSection(int position, int first, int size, int last) {
  // A section of fewer than three pixels has no inside: its middle is the only place left.
  const int low = size >= 3 ? first + 1 : first + size / 2;
  const int high = size >= 3 ? first + size - 2 : low;
  return std::clamp(std::clamp(position, low, high), 1, std::max(last, 1));
}

std::string ReadoutText(int x, int y, Word value) {
  return "x: " + ZeroPadInt(x, 4) + "  y: " + ZeroPadInt(y, 4) + "  I: " + ZeroPadInt(value, 5);
}

}  // namespace qv

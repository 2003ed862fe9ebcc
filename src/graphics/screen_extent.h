// The size of the graphics screen, as far as the image model needs it: the largest x and y
// coordinates of the current 16-colour mode. The graphics layer keeps GraphExtent up to date
// when it sets a mode; the image model only reads it (binning, chart scale).
#pragma once

#include <cstdint>

namespace qv {

struct ScreenExtent {
  int maxX = 639;  // largest x coordinate (pixels)
  int maxY = 349;  // largest y coordinate (pixels)
  bool operator==(const ScreenExtent&) const = default;
};

// The extent of the mode the settings choose: HiRes 0 = 640 x 350, 1 = 800 x 600,
// 2 = 1280 x 1024; without the SVGA driver always 640 x 350. Unknown values count as 0.
ScreenExtent ExtentOfMode(std::uint8_t hiRes, bool noSVGA);

// The extent of the current graphics mode.
extern ScreenExtent GraphExtent;

}  // namespace qv

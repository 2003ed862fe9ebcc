/*
 * Derives the largest screen coordinates from the mode settings, and holds the extent of the
 * current mode.
 */
#include "graphics/screen_extent.h"

namespace qv {

ScreenExtent GraphExtent;

ScreenExtent ExtentOfMode(std::uint8_t hiRes, bool noSVGA) {
  if (noSVGA) return {639, 349};
  switch (hiRes) {
    case 1: return {799, 599};
    case 2: return {1279, 1023};
    default: return {639, 349};
  }
}

}  // namespace qv

// The pixels of a sensor that cannot be calibrated: hot pixels, whose dark current stands far
// above the others' on the master dark, and dead or low pixels, far below their neighbours
// on the master flat (a dead column, a dark speck). They are corrected cosmetically on every
// light frame for the eye and left out of what is measured.
#pragma once

#include "calibration/float_frame.h"
#include "calibration/master_frame.h"

namespace qv {

// Hot: dark current more than this many robust standard deviations above the median.
inline constexpr double kHotSigmas = 6.0;
// Low: a flat pixel below this share of the median of its 5 x 5 neighbourhood.
inline constexpr double kLowFlatShare = 0.5;

struct BadPixelMap {
  int cols = 0, rows = 0;
  BadPixelMask mask;  // empty: no pixel is bad
  int hot = 0, low = 0;
  bool Bad(std::size_t i) const { return !mask.empty() && mask[i] != 0; }
};

// The map from the masters at hand (either may be null; the bias, when given, is taken off
// the dark, else the dark's column pattern, which is the bias's). A colour camera's pixels are
// compared with their neighbours of the same colour.
BadPixelMap MapBadPixels(const MasterFrame* bias, const MasterFrame* dark, const MasterFrame* flat);

// Replaces every bad pixel of `frame` by the median of its nearest good neighbours of the same
// colour filter (`mosaic`: the pixels of a colour camera are two apart).
void CorrectBadPixels(FloatFrame& frame, const BadPixelMap& map, bool mosaic);

}  // namespace qv

// Sky background of a star-free box: its level and noise, from which the thresholds of the
// photometry (the level) and of the centroid (level + 3 x noise) follow.
#pragma once

#include "core/pixel_source.h"

namespace qv {

struct BackgroundLevel {
  float level = 0.0F;  // counts; stored by the measurement as Intens[0]
  float sigma = 0.0F;  // mean absolute deviation from the box mean (counts); Sigma
};

// Mean and mean absolute deviation of the box (X +- dX, Y +- dY); the level is the mean of
// the pixels within 3 sigma of the box mean (one clipping pass), or the plain mean when the
// box is flat (sigma below one count per box).
BackgroundLevel MeasureBackground(const PixelSource& image, int X, int Y, int dX, int dY);

}  // namespace qv

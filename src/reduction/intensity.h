// Integrated brightness of a star image above a threshold.
#pragma once

#include "core/pixel_source.h"

namespace qv {

// Sum over the box (X +- dX, Y +- dY) of the positive parts of pixel value - Bk (counts),
// each difference taken in single precision.
// Returns 1.0 when nothing in the box is above Bk, never 0, so that a magnitude can always
// be formed from the result.
double Intensity(const PixelSource& image, int X, int Y, int dX, int dY, float Bk);

}  // namespace qv

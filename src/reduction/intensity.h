// Integrated brightness of a star image above a threshold.
#pragma once

#include "core/pixel_source.h"

namespace qv {

// Sum over the box (X +- dX, Y +- dY) of pixel value - Bk (counts), each difference taken
// in single precision, with its sign, so that the sky noise around Bk adds nothing.
// Returns 1.0 when the sum is not above 0, never 0 or less, so that a magnitude can always
// be formed from the result.
double Intensity(const PixelSource& image, int X, int Y, int dX, int dY, float Bk);

}  // namespace qv

// Sub-pixel position of a star image inside the measuring box.
#pragma once

#include <cstdint>

#include "core/pixel_source.h"

namespace qv {

// Largest half size of a measuring box (a box of at most 51 x 51 pixels).
inline constexpr int maxBoxSize = 25;

// Centroid of the 4-connected area of pixels brighter than the threshold that holds the
// brightest pixel of the box (X +- dX, Y +- dY); other stars in the box, cut off from it by
// pixels at or below the threshold, do not pull it aside.
// Given: the box; Bk the threshold (counts): Bk < 0 means the mean of the box, Bk > 0 is
// raised to displayBackground (the image's display background) when that is higher, Bk = 0
// stays; pixels outside the frame read 0 and are never above it.
// Returned: xc, yc the centroid (pixels), weighted by value - Bk; S the sum of value - Bk
// over the area (counts); N its number of pixels. The brightest pixel (the first in column
// then row order when several tie) always belongs to the area; when even it is not above
// the threshold, N = 1, S <= 0 and the centroid is the box centre.
void Centeroid(const PixelSource& image, int X, int Y, int dX, int dY, float Bk,
               std::uint16_t displayBackground, double& xc, double& yc, double& S, int& N);

}  // namespace qv

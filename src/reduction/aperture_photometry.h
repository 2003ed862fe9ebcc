// The brightness of a star in a circle around its centroid, above the sky of a ring around
// it: the same measure for the object and for every reference star of a plate, so that
// their magnitudes compare whatever their number.
#pragma once

#include "core/pixel_source.h"

namespace qv {

struct ApertureMeasure {
  double flux = 0;      // counts above the sky within the circle
  double sky = 0;       // sky level of the ring (counts per pixel)
  double skyNoise = 0;  // its standard deviation (counts)
  int pixels = 0;       // pixels of the circle
  bool valid = false;   // the ring had sky pixels and the circle lay on the frame
};

// Given: the centre (pixels, as PixelSource counts them), the circle's radius and the ring's
// inner and outer radii (pixels). The sky is the median of the ring, its noise from the
// ring's median absolute deviation; pixels with their centre inside the circle are summed.
ApertureMeasure MeasureAperture(const PixelSource& frame, double x, double y, double radius, double ringInner,
                                double ringOuter);

}  // namespace qv

// The pointing one group of the frame implies when it is the same four stars as a group of
// the index: which star is which, whether the frame is mirrored, its scale, and the sky
// direction of its centre.
#pragma once

#include <array>
#include <complex>

#include "astrometry/sky_vector.h"
#include "blind/quad_code.h"

namespace qv {

struct QuadPointing {
  SkyVector centre;           // direction of the frame's centre pixel
  double radPerPixel = 0.0;   // scale
  bool mirrored = false;      // the frame's parity against the sky's standard coordinates
  // Standard coordinates about `centre` as X + iY = turn * (x - xc + i s (y - yc)), with s
  // -1 for a mirrored frame and (xc, yc) the centre pixel; |turn| is the scale.
  std::complex<double> turn;
};

// The pixel where a direction falls under a pointing; false for one 90 degrees or more
// from its centre. `centre` is the centre pixel.
bool PixelOfDirection(const QuadPointing& pointing, const QuadPoint& centre, const SkyVector& direction,
                      QuadPoint& pixel);

// The pointing that carries the four frame points `pixels` onto the four stars `sky`, with the
// frame's centre at pixel `centre`. False when no pairing of the points makes the two groups
// alike within a small share of their size (the codes agreed by chance).
// Notes: the pairing is found from the two groups' longest sides: the ends of the longest
// side go to the ends of the other's, the two other points to the two others, each either way
// round, on the frame as it is and mirrored.
bool QuadPointingOf(const std::array<QuadPoint, 4>& pixels, const std::array<SkyVector, 4>& sky,
                    const QuadPoint& centre, QuadPointing& pointing);

}  // namespace qv

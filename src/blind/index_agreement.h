// A quick look at a pointing before the full check: the index's own stars in the field are
// put onto the frame and paired with its brightest stars. A pointing that only a chance
// likeness of two groups suggested finds no more stars than chance gives; the true one finds
// many. It costs a fraction of a full check, so that thousands of pointings can be weeded.
#pragma once

#include <vector>

#include "astrometry/star_pairing.h"
#include "blind/blind_index.h"
#include "blind/quad_match.h"

namespace qv {

struct IndexAgreement {
  int matches = 0;      // index stars paired with a bright star of the frame
  double lambda = 0.0;  // pairs expected by chance
  // Natural logarithm of the chance of as many pairs beyond those of the group itself.
  double logChance = 0.0;
};

// The agreement of `pointing` on a frame of cols x rows pixels whose brightest stars are
// `bright` (a grid of cells at least `radius` wide), pairing within `radius` pixels.
IndexAgreement AgreementOf(const BlindIndex& index, const QuadPointing& pointing, int cols, int rows,
                           const PointGrid& bright, double radius);

}  // namespace qv

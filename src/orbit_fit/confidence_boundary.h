// The boundary of the 3-sigma confidence region of a fitted orbit, traced along rays from the
// nominal orbit: where the weighted sum of squares has grown by 11.8 (by the profile of the
// likelihood, the 3-sigma region of two quantities together, such as a place on the sky, and
// a little more than the 3-sigma interval of any one), found on each ray by bisection. The
// covariance of the fit gives the rays' directions and first guesses; the observations give
// the distance, so that a region bent or stretched by the arc's shortness is traced as it is.
#pragma once

#include <vector>

#include "orbit_fit/least_squares.h"
#include "orbit_fit/line_of_variations.h"

namespace qv::orbit_fit {

// Growth of the sum of squares at the boundary.
inline constexpr double kBoundaryChiSquare = 11.8;

struct ConfidenceBoundary {
  std::vector<State> points;   // on the boundary, at the fit's epoch
  State best;                  // the orbit of smallest sum of squares met on the way
  double bestChiSquare = 0.0;
  double nominalChiSquare = 0.0;
};

// Traces `rays` rays (a fixed set of directions, the same each time) from `fit`, whose
// observations are `observations` (its rejected ones left out), and `raysPerPoint` from each
// point of its line of variations `line` in the directions of the point's own covariance, so
// that a region bent along the line is traced around its bend too.
ConfidenceBoundary TraceBoundary(const std::vector<PreparedObservation>& observations, const LeastSquaresFit& fit,
                                 const std::vector<VariationPoint>& line = {}, int rays = 80, int raysPerPoint = 16);

}  // namespace qv::orbit_fit

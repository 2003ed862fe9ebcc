// The boundary of the 3-sigma confidence region of a fitted orbit, traced along rays from the
// nominal orbit: where the weighted sum of squares has grown by 11.8 (by the profile of the
// likelihood, the 3-sigma region of two quantities together, such as a place on the sky, and
// a little more than the 3-sigma interval of any one), found on each ray by bisection. The
// covariance of the fit gives the rays' directions and first guesses; the observations give
// the distance, so that a region bent or stretched by the arc's shortness is traced as it is.
#pragma once

#include <vector>

#include "orbit_fit/least_squares.h"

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
// observations are `observations` (its rejected ones left out).
ConfidenceBoundary TraceBoundary(const std::vector<PreparedObservation>& observations, const LeastSquaresFit& fit,
                                 int rays = 120);

}  // namespace qv::orbit_fit

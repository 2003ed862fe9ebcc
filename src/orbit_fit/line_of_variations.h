// The line of variations of a fitted orbit: on a short arc the observations leave one
// combination of the elements (mostly the distance) far less determined than the others, and
// the region of orbits that fit is then a long curved valley that a covariance matrix, being
// linear, describes badly. The line follows the valley's floor: points one sigma apart along
// the weakest direction, each the best orbit with that direction held, with the covariance of
// the other five there.
#pragma once

#include <vector>

#include "orbit_fit/least_squares.h"

namespace qv::orbit_fit {

struct VariationPoint {
  double sigma = 0.0;        // position along the line (sigmas of the weak direction)
  State state;               // at the fit's epoch
  double chiSquare = 0.0;    // weighted sum of squares of the fit's observations
  Matrix6 covariance{};      // of the state, the weak direction held (rank five)
  double weight = 0.0;       // its likelihood, normalised over the line
};

// The points from -3 to +3 sigma, half a sigma apart, of `fit` (made from `observations`,
// its rejected ones left out). Empty when the fit has no covariance.
std::vector<VariationPoint> LineOfVariations(const std::vector<PreparedObservation>& observations,
                                             const LeastSquaresFit& fit);

}  // namespace qv::orbit_fit

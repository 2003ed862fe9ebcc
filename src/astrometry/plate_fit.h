// The plate solution from all matched stars: least squares weighted by the stars' position
// errors, with iterative rejection of the stars that do not fit, and the plate model chosen
// from the number and spread of the stars and from how much the extra terms lower the
// residuals.
#pragma once

#include <vector>

#include "astrometry/plate_model.h"

namespace qv {

// Stars per constant of an axis that a model needs before it is tried: quadratic terms with
// 24 stars, cubic with 40.
inline constexpr int kStarsPerConstant = 4;

// A star is rejected when its residual from the fit without it, over its position error,
// exceeds this many times the robust scatter of those normalised residuals (a star of the
// scatter's own distribution goes beyond it once in 2000) ...
inline constexpr double kRejectionSigmas = 3.5;
// ... and the residual itself exceeds this floor (pixels), so that exact data rejects no
// star for its rounding.
inline constexpr double kRejectionFloor_px = 0.05;

struct PlateFit {
  PlateModel model;
  std::vector<bool> used;  // per point: entered the final fit
  int usedCount = 0;
  double scatter = 0.0;  // robust scatter of the residuals per axis (radians), unweighted
};

// Fits the points (pixel positions and standard coordinates) of a frame of cols x rows pixels
// whose pixels span about radPerPixel, each point weighted by 1 / error^2 (PlateWeights).
// The highest order tried is maxOrder; lower orders win unless the stars are many and spread
// enough for more and the F test on the weighted residuals finds the extra terms
// significant. Rejection repeats until the set of stars used stays the same; a
// rejected star comes back when the cleaned fit suits it.
// Returns false when fewer than three points are left or they do not determine the model.
bool FitPlate(const std::vector<PlatePoint>& points, int cols, int rows, double radPerPixel,
              PlateOrder maxOrder, PlateFit& fit);

}  // namespace qv

// Plate constants: the mapping from pixel coordinates to standard coordinates fitted by
// least squares to the reference stars, and the positions it gives.
#pragma once

#include "reduction/measure_info.h"
#include "core/shared_types.h"

namespace qv {

// The least share of its length that the x*y column must keep apart from the x, y and
// constant columns for the cross terms to be fitted. 2 per cent: a "plus" of five stars on
// the pixel axes, centroids within 0.05 pixels, gives about 1e-4; five stars spread over the
// corners and the middle of a frame about 0.5.
inline constexpr double kCrossTermIndependence = 0.02;

// Stars in use from which the cross terms are tried: two per constant of an axis, so that a
// fit of eight constants keeps at least eight degrees of freedom.
inline constexpr int kStarsForCrossTerms = 8;

// Residual scatter (pixels) below which the F test of the cross terms sees rounding, not
// noise: exact positions of an affine plate keep six constants.
inline constexpr double kRoundingFloor_px = 1e-4;

// Fits the plate constants to the reference stars 1..No whose `use` is set, then computes
// the position of every entry 0..No+1 from its pixel coordinates.
// Given: No number of reference stars (at most 12); x, y pixel coordinates; use which
// reference stars enter the fit; Ra (hours), De (degrees): entry 0 the tangent point,
// entries 1..No the catalogue positions.
// Returned: info.a..info.h (gamma untouched); Ra, De of entries 0..No+1 replaced by the
// positions the constants give (the tangent point last, so the others use it as it came).
// The cross terms c and g are fitted (info.crossTerms = kFitted) only when at least
// kStarsForCrossTerms stars are in use, their x*y column keeps at least
// kCrossTermIndependence of its length apart from the x, y and constant columns
// (ColumnIndependence), and the F test on the residuals of both axes finds them significant
// (ExtraTermsSignificant); otherwise they are 0 and info.crossTerms says why.
// Returns false, changing nothing, when the stars in use do not determine the constants
// (fewer than three, or placed so that the system is singular, such as three on one line).
bool PlateConst(int No, Vector x, Vector y, BoolVector use, Vector& Ra, Vector& De,
                MeasureInfoType& info);

}  // namespace qv

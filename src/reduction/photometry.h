// Magnitudes from measured intensities, with the catalogue magnitudes of the reference stars
// as the standard.
#pragma once

#include "core/shared_types.h"

namespace qv {

// The intensity ratio of one magnitude, 10^0.4.
inline constexpr long double magBase = 2.51188643L;

// Magnitude of intensity I1 minus magnitude of intensity I2 (both positive).
double magDiff(float I1, float I2);

// Intensity of a star of magnitude m1 relative to one of magnitude m2.
double IntensityRatio(float m1, float m2);

// Given: No reference stars (at least 1); Intens intensities above the background of entries
// 0..No+1 (positive; entry 0 the background per pixel, No+1 the object); maxErr the
// magnitude limit; mag[1..No] the catalogue magnitudes.
// Returned: mag[0..No+1] the computed magnitudes; use[i] whether reference star i entered
// the final zero point; count the stars whose first residual was within the limit (a star
// exactly at the limit is out); F the mean ratio of measured to catalogue intensity ratios
// over all ordered pairs of used stars (1 for perfectly consistent stars, 1 as well when a
// single star is used).
// With fewer than four stars within the limit the zero point from all stars stands.
void CalcMag(int No, SingleVector Intens, float maxErr, BoolVector& use, int& count,
             SingleVector& mag, double& F);

}  // namespace qv

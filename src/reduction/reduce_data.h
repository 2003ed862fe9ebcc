// The plate reduction of one measurement: fit, reject reference stars beyond the position
// limit, refit, and compute the positions of all entries.
#pragma once

#include "reduction/measure_info.h"
#include "core/shared_types.h"

namespace qv {

// Residual of a computed position against the catalogue, in arcseconds on the sky: the
// right ascension difference (taken the short way round 0 h) times the cosine of the
// computed declination, and the declination difference.
void PositionResidual(double RaComputed, double DeComputed, double RaCatalogue,
                      double DeCatalogue, double& dRa_arcsec, double& dDe_arcsec);

// Given: No reference stars (3..12); x, y pixel coordinates of entries 0..No+1; maxErr the
// position limit (arcseconds); Ra (hours), De (degrees): entry 0 the tangent point, 1..No
// the catalogue positions at the epoch of the image.
// Returned: the constants in info.a..info.h; Ra, De the computed positions of entries
// 0..No+1; use[i] whether reference star i entered the final fit; count the number of
// reference stars within the limit in the first fit with all stars.
// When fewer than four stars are within the limit, the fit with all stars stands (use all
// set). A cleaned fit that turns out singular falls back the same way.
// Returns false when even the fit with all reference stars has no unique solution (too few
// stars, or stars on one line): then Ra, De keep the catalogue positions, info is not
// changed, use is all set and count is 0, and no position may be reported.
bool ReduceData(int No, Vector x, Vector y, float maxErr, BoolVector& use, Vector& Ra,
                Vector& De, int& count, MeasureInfoType& info);

}  // namespace qv

// The stars the detection found on a frame as the plate solver takes them.
#pragma once

#include <vector>

#include "astrometry/star_lists.h"
#include "detection/star_detection.h"

namespace qv {

// What no signal removes from a star's place (pixels): the profile's departure from the model
// the centroid or the fit assumes, the sampling of narrow stars by whole pixels, flat-field
// errors.
inline constexpr double kPositionErrorFloor_px = 0.015;

// The position error (pixels, 1 sigma per axis) of a star of this width (pixels) and S/N:
// the photon-limited error of a Gaussian star's centroid, sqrt(2) sigma / snr, with a floor
// that no S/N removes. 0 (unknown) without a width or an S/N.
double CentroidError_px(double fwhm, double snr);

// One ImageStar per detected star, in the detection's order (brightest first), with the
// position error its width and S/N give; unknown (0) for a saturated star.
std::vector<ImageStar> ImageStarsOf(const StarDetection& detection);

}  // namespace qv

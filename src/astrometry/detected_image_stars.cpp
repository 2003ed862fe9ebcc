#include "astrometry/detected_image_stars.h"

#include <cmath>

#include "reduction/gaussian_width.h"

namespace qv {

double CentroidError_px(double fwhm, double snr) {
  if (!(fwhm > 0.0) || !(snr > 0.0) || !std::isfinite(fwhm) || !std::isfinite(snr)) return 0.0;
  // The photon-limited error per axis of a Gaussian star's centroid.
  const double photons = std::sqrt(2.0) * (fwhm / kFwhmPerSigma) / snr;
  return std::hypot(photons, kPositionErrorFloor_px);
}

std::vector<ImageStar> ImageStarsOf(const StarDetection& detection) {
  std::vector<ImageStar> stars;
  stars.reserve(detection.stars.size());
  for (const DetectedStar& star : detection.stars) {
    // The clipped core of a saturated star leaves its centroid to the wings (and to any
    // bleeding along the columns): its S/N says nothing of its position error.
    const double error_px = star.saturated ? 0.0 : CentroidError_px(star.fwhm, star.snr);
    stars.push_back({star.x, star.y, star.flux, star.saturated, error_px});
  }
  return stars;
}

}  // namespace qv

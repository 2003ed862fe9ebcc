#include "astrometry/detected_image_stars.h"

namespace qv {

std::vector<ImageStar> ImageStarsOf(const StarDetection& detection) {
  std::vector<ImageStar> stars;
  stars.reserve(detection.stars.size());
  for (const DetectedStar& star : detection.stars) stars.push_back({star.x, star.y, star.flux, star.saturated});
  return stars;
}

}  // namespace qv

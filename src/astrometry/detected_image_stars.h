// The stars the detection found on a frame as the plate solver takes them.
#pragma once

#include <vector>

#include "astrometry/star_lists.h"
#include "detection/star_detection.h"

namespace qv {

// One ImageStar per detected star, in the detection's order (brightest first).
std::vector<ImageStar> ImageStarsOf(const StarDetection& detection);

}  // namespace qv

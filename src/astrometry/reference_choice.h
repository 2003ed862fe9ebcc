// The reference stars for the measurement in which the observer places every star: a few
// well-exposed matched stars spread over the whole frame.
#pragma once

#include <vector>

#include "astrometry/plate_solution.h"
#include "astrometry/star_lists.h"

namespace qv {

// How many reference stars the table of the measurement holds.
inline constexpr int kReferenceStarCount = 12;

// Chooses up to `count` of the solution's matched stars that the fit used and that are well
// exposed: not saturated, not among the fainter half (when enough brighter ones are left),
// with no other image star close enough to disturb the measuring box, and not at the edge;
// spread over the frame by taking, again and again, the star farthest from the frame centre
// and from those already chosen.
// Returned: indices into solution.matches, in the order chosen.
std::vector<int> ChooseReferenceStars(const PlateSolution& solution,
                                      const std::vector<ImageStar>& imageStars,
                                      int count = kReferenceStarCount);

}  // namespace qv

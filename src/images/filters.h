// In-place 3 x 3 mean and 3 x 3 median of a loaded frame; each records itself in the
// frame's Filters.
#pragma once

#include "images/image.h"

namespace qv {

void Smooth(ImageType& image);
void MedianFilter(ImageType& image);

}  // namespace qv

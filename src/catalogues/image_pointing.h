// Where a loaded frame points, from what the program knows of it: the object's place from the
// loaded elements, the pointing of the frame's header. The chart centres on it and the
// automatic reference stars start their search there.
#pragma once

#include <optional>

#include "images/image.h"

namespace qv {

struct SkyPosition {
  double ra_hours = 0;
  double de_deg = 0;
};

// The object's topocentric position at the image time from the loaded elements; none
// without elements or when they give no place.
std::optional<SkyPosition> ObjectPlaceAtImageTime(const ImageType& image);
// The pointing the frame's FITS header gives; none from other files or without the keywords.
std::optional<SkyPosition> HeaderPointing(const ImageType& image);

// The centre the loaded image suggests for Select Reference Stars: the object's place when
// elements are loaded, else the pointing of a FITS header, else none.
std::optional<SkyPosition> ImageCentre(const ImageType& image);

}  // namespace qv

// Where a loaded frame points, from what the program knows of it: the object's place from the
// loaded elements, the pointing of the frame's header. The chart centres on it and the
// automatic reference stars start their search there.
#pragma once

#include <optional>

#include "core/settings.h"
#include "images/image.h"
#include "images/readers/frame_read.h"

namespace qv {

struct SkyPosition {
  double ra_hours = 0;
  double de_deg = 0;
};

// The object's topocentric position at the image time from the loaded elements; none
// without elements or when they give no place.
std::optional<SkyPosition> ObjectPlaceAtImageTime(const ImageType& image);
// The pointing the FITS header of a frame read with the camera type `camera` gave (`facts`);
// none from other files or without the keywords.
std::optional<SkyPosition> HeaderPointing(CCDTypes camera, const FrameFacts& facts);
// The same for `image`, read with the camera type of the settings.
std::optional<SkyPosition> HeaderPointing(const ImageType& image);

// The centre the loaded image suggests for Select Reference Stars: the object's place when
// elements are loaded, else the pointing of a FITS header, else none.
std::optional<SkyPosition> ImageCentre(const ImageType& image);

}  // namespace qv

// Where the frame may point, from what the program knows of it, for the automatic reference
// stars: the frame's pointing keywords, the object's place from the loaded elements, the
// centre of the last chart. The matching tries them in this order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogues/image_pointing.h"
#include "images/image.h"

namespace qv {

struct PointingHint {
  double ra_hours = 0;
  double de_deg = 0;
  std::string source;  // "the frame's header", ... for the messages
};

// Adds `place` (when there is one) to `hints` as the hint named `source`, unless a hint
// closer than a tenth of the frame's width is there already: the matching would only try the
// same field again. `param` gives the frame's scale and width.
void AddPointingHint(std::vector<PointingHint>& hints, const ParamType& param, const std::optional<SkyPosition>& place,
                     const char* source);

// The hints for `image` from the program's state (elements, last chart), by AddPointingHint.
std::vector<PointingHint> PointingHints(const ImageType& image);

// Seconds of arc per pixel from the frame's pixel height and focal length, 0 when either is
// unknown.
double ArcsecPerPixel(const ParamType& param);

}  // namespace qv

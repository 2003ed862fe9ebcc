// Where the frame may point, from what the program knows of it, for the automatic reference
// stars: the frame's pointing keywords, the object's place from the loaded elements, the
// centre of the last chart. The matching tries them in this order.
#pragma once

#include <string>
#include <vector>

#include "images/image.h"

namespace qv {

struct PointingHint {
  double ra_hours = 0;
  double de_deg = 0;
  std::string source;  // "the frame's header", ... for the messages
};

// The hints for `image` from the program's state (elements, last chart); two hints closer
// than a tenth of the frame's width are one.
std::vector<PointingHint> PointingHints(const ImageType& image);

// Seconds of arc per pixel from the frame's pixel height and focal length, 0 when either is
// unknown.
double ArcsecPerPixel(const ParamType& param);

}  // namespace qv

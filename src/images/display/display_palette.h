// The palette of the image: the standard grey ramp or a colour table file. A change goes to
// the screen at once while the image is shown.
#pragma once

#include <string>

#include "images/image.h"

namespace qv {

// The grey ramp, and no colour table.
void SetStdPalette(ImageType& image);
// A colour table file; false after the user was told why not.
bool LoadPalette(ImageType& image, const std::string& name);

}  // namespace qv

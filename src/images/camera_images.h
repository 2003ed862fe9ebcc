// One image type per camera, each reading its own file format; the global Image and its
// factory NewCCD.
#pragma once

#include <memory>

#include "core/settings.h"
#include "images/readers/cb_image.h"
#include "images/readers/fits_image.h"
#include "images/readers/hisys_image.h"
#include "images/image.h"
#include "images/readers/sbig_image.h"
#include "images/readers/st4_image.h"
#include "images/readers/tiff_image.h"

namespace qv {

using PImageType = std::unique_ptr<ImageType>;

// The one loaded frame, owned by the application shell from start-up to exit.
extern PImageType Image;

// Replaces `image` (and its rows) by a new image of the camera type of the settings. With
// `setExt` the file mask of the load dialog (settings field CCDExt) follows the type:
// "*.ST4", "*.ST?", "*.PIC", "*.P??", "*.F*" or "*.TIF".
void NewCCD(PImageType& image, InitDataType& init, bool setExt);

}  // namespace qv

// One image type per camera; each reads its own file format. The readers of the ST-4,
// SBIG, HiSys, CB and TIFF formats come later: until then those types load nothing, as the
// base image does. The global Image and its factory NewCCD.
#pragma once

#include <memory>

#include "app/settings.h"
#include "images/fits_image.h"
#include "images/image.h"

namespace qv {

class ST4ImageType : public ImageType {};

class SBIGImageType : public ImageType {};

class HiSysImageType : public ImageType {
 public:
  explicit HiSysImageType(float focLen) { Param.FocLen = focLen; }
};

class CBImageType : public ImageType {
 public:
  explicit CBImageType(float focLen) { Param.FocLen = focLen; }
};

class TIFFImageType : public ImageType {
 public:
  // Pixel sizes in micrometres as the settings keep them; stored in mm.
  TIFFImageType(float pxWide, float pxHigh, float focLen) {
    Param.PixelWide = pxWide / 1000.0f;
    Param.PixelHigh = pxHigh / 1000.0f;
    Param.FocLen = focLen;
  }
};

using PImageType = std::unique_ptr<ImageType>;

// The one loaded frame, owned by the application shell from start-up to exit.
extern PImageType Image;

// Replaces `image` (and its rows) by a new image of the camera type of the settings. With
// `setExt` the file mask of the load dialog (settings field CCDExt) follows the type:
// "*.ST4", "*.ST?", "*.PIC", "*.P??", "*.F*" or "*.TIF".
void NewCCD(PImageType& image, InitDataType& init, bool setExt);

}  // namespace qv

#include "images/camera_images.h"

namespace qv {

PImageType Image;

void NewCCD(PImageType& image, InitDataType& init, bool setExt) {
  image.reset();
  const char* mask = "*.TIF";
  switch (init.CCD) {
    case ST4CCD:
      image = std::make_unique<ST4ImageType>();
      mask = "*.ST4";
      break;
    case SBIGCCD:
      image = std::make_unique<SBIGImageType>();
      mask = "*.ST?";
      break;
    case HISYSCCD:
      image = std::make_unique<HiSysImageType>(init.FocLen);
      mask = "*.PIC";
      break;
    case CBCCD:
      image = std::make_unique<CBImageType>(init.FocLen);
      mask = "*.P??";
      break;
    case FITSCCD:
      image = std::make_unique<FITSImageType>(init.PixelWide, init.PixelHigh, init.FocLen,
                                              init.UpsideDown);
      mask = "*.F*";
      break;
    case TIFFCCD:
    default:
      image = std::make_unique<TIFFImageType>(init.PixelWide, init.PixelHigh, init.FocLen);
      break;
  }
  if (setExt) init.CCDExt = mask;
}

}  // namespace qv

#include "images/camera_images.h"

#include "images/readers/cb_image.h"
#include "images/readers/fits_image.h"
#include "images/readers/hisys_image.h"
#include "images/readers/sbig_image.h"
#include "images/readers/st4_image.h"
#include "images/readers/tiff_image.h"
#include "images/readers/xisf_header.h"
#include "images/readers/xisf_image.h"

namespace qv {

PImageType Image;
FrameReader ImageReader;

namespace {

template <SourceReader read>
FrameRead ReadFileWith(const std::string& path, const ReaderDefaults& defaults,
                       const ReadChoices& choices) {
  return ReadFile(read, path, defaults, choices);
}

// The frames of FITS cameras: FITS, or XISF as today's capture and processing programs
// write it, told apart by the signature.
FrameRead ReadFITSOrXISF(const std::string& path, ByteSource& source,
                         const ReaderDefaults& defaults, const ReadChoices& choices) {
  return HasXISFSignature(source) ? ReadXISF(path, source, defaults, choices)
                                  : ReadFITS(path, source, defaults, choices);
}

}  // namespace

const CameraFormat& FormatOf(CCDTypes type) {
  // SBIG and HiSys files carry their own display background and range; TIFF files carry
  // none, and the standard percentages suit them.
  static const CameraFormat kST4{"*.ST4", ReadFileWith<ReadST4>, ReadST4,
                                 false, false, false, false};
  static const CameraFormat kSBIG{"*.ST?", ReadFileWith<ReadSBIG>, ReadSBIG,
                                  false, false, false, false};
  static const CameraFormat kHiSys{"*.PIC", ReadFileWith<ReadHiSys>, ReadHiSys,
                                   false, true, false, true};
  static const CameraFormat kCB{"*.P??", ReadCBFile, nullptr, false, false, false, true};
  // FITS headers may give the optics; the reader falls back on the settings itself.
  static const CameraFormat kFITS{"*.F*;*.XISF", ReadFileWith<ReadFITSOrXISF>,
                                  ReadFITSOrXISF, false, false, false, false};
  static const CameraFormat kTIFF{"*.TIF", ReadFileWith<ReadTIFF>, ReadTIFF,
                                  true, false, true, true};
  switch (type) {
    case ST4CCD: return kST4;
    case SBIGCCD: return kSBIG;
    case HISYSCCD: return kHiSys;
    case CBCCD: return kCB;
    case FITSCCD: return kFITS;
    case TIFFCCD:
    default: return kTIFF;
  }
}

ReaderDefaults CameraDefaults(const InitDataType& init) {
  return {init.PixelWide / 1000.0f, init.PixelHigh / 1000.0f, init.FocLen, init.UpsideDown};
}

FrameRead ReadCameraFrame(const std::string& path, const InitDataType& settings, const ReadChoices& choices) {
  return FormatOf(settings.CCD).readFile(path, CameraDefaults(settings), choices);
}

void NewCCD(PImageType& image, InitDataType& init, bool setExt) {
  image = std::make_unique<ImageType>();
  const CameraFormat& format = FormatOf(init.CCD);
  const ReaderDefaults defaults = CameraDefaults(init);
  // The settings as they are now: a later change of the optics or the type calls NewCCD again.
  ImageReader = {[settings = init](const std::string& path, const ReadChoices& choices) {
                   return ReadCameraFrame(path, settings, choices);
                 },
                 format.standardScaling, format.beepWhenScaled};
  // Until a frame is loaded the parameters show the optics of the settings where the files
  // carry none.
  if (format.pixelSizeFromSettings) {
    image->Param.PixelWide = defaults.pixelWide;
    image->Param.PixelHigh = defaults.pixelHigh;
  }
  if (format.focLenFromSettings) image->Param.FocLen = defaults.focLen;
  if (setExt) init.CCDExt = format.mask;
}

}  // namespace qv

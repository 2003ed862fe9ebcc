// FITS images: two- and three-dimensional images of 8, 16, 32 or 64-bit integers or of
// floating-point values, in the primary HDU or, behind an empty one, in the first extension
// (tile-compressed there too), with the observatory keywords for time, exposure, optics,
// display scaling and pointing.
#pragma once

#include <cstdint>
#include <string>

#include "images/readers/byte_source.h"
#include "images/readers/byte_source_image.h"

namespace qv {

class FITSImageType : public ByteSourceImage {
 public:
  // Pixel sizes in micrometres as the settings keep them, focal length in mm; upsideDown:
  // the first row stored in a file is the bottom row of the image.
  FITSImageType(float pxWide, float pxHigh, float focLen, bool upsideDown);

  // Reads the bytes of an image file; `path` names them in messages and Path.
  void LoadFromSource(const std::string& path, ByteSource& source, float lo,
                      float hi) override;

  double BZero = 0;         // BZERO
  double BScale = 1;        // BSCALE
  double ObjRa = -100;      // field centre, hours, J2000.0; -100 when unknown
  double ObjDe = -100;      // field centre, degrees, J2000.0; -100 when unknown
  float DefPxWide;          // settings' pixel width (mm), used when the header gives none
  float DefPxHigh;          // settings' pixel height (mm)
  float DefFocLen;          // settings' focal length (mm)
  std::int64_t Offset = 0;  // byte offset of the selected plane within the data
  std::int32_t Blank = 0;   // BLANK
  bool UT = false;          // the time came from a keyword beginning with "U"
  bool UpsideDown;
  bool ScaleDef = false;  // raw values are transformed by BZERO and BSCALE
  bool BlankDef = false;  // a non-zero BLANK was given
  // The values (floating point or 64-bit) were spread linearly onto 0..65535.
  bool Rescaled = false;

 private:
  // Where and how the pixels of the image HDU are stored.
  struct DataLayout {
    int bitpix = 16;              // BITPIX of the image (ZBITPIX of a compressed one)
    int hdu = 1;                  // 1: the primary HDU, 2: the first extension
    bool compressed = false;      // a tile-compressed image, decoded by cfitsio
    std::uint64_t dataStart = 0;  // first byte of the data of an uncompressed image
    std::int64_t plane = 0;       // the plane chosen, from 0
    std::int64_t planes = 1;      // planes of a compressed image
  };

  // The header from the first card to END; false when the load ends (the reason was
  // shown, or the user cancelled the plane question). Clears autoScale when the header
  // sets its own display range.
  bool ReadHeader(const std::string& path, ByteSource& source, bool& autoScale);
  // The pixel rows of the selected plane; the number of rows the data fill completely.
  int ReadPixels(ByteSource& source, ReaderProgress& progress);

  DataLayout layout_;
};

inline constexpr const char* kFITSLoadMessage = "Loading FITS Image...";

// The plane dialog of a file of `count` images (ImageUi::AskPlane): the number chosen,
// 1..count, or 0 when the user cancelled.
int SelectImageIndex(int count);

}  // namespace qv

// TIFF images: grey-scale images of 8 or 16 bits per pixel in either byte order, in strips
// or in one block, uncompressed, or compressed (LZW, deflate, PackBits) or tiled, which
// libtiff decodes; the first image of the file only. TIFF carries no
// optics, so pixel size and focal length come from the settings.
#pragma once

#include <string>

#include "images/readers/byte_source.h"
#include "images/readers/byte_source_image.h"

namespace qv {

class TiffDecoder;

class TIFFImageType : public ByteSourceImage {
 public:
  // Pixel sizes in micrometres as the settings keep them (stored in mm), focal length in mm.
  TIFFImageType(float pxWide, float pxHigh, float focLen);

  // Reads the bytes of a TIFF file; `path` names them in messages and Path. Scaling, when
  // asked for, always uses the standard percentages DefLo and DefHi.
  void LoadFromSource(const std::string& path, ByteSource& source, float lo,
                      float hi) override;

 private:
  struct Layout;
  // The header and the first image directory; false (after the message) when the file is
  // no TIFF image the reader handles.
  bool ReadDirectory(const std::string& path, ByteSource& source, Layout& layout);
  // The pixel rows, from the file or (compressed and tiled images) from `decoder`; the
  // number of rows filled completely.
  int ReadPixels(ByteSource& source, TiffDecoder* decoder, const Layout& layout,
                 ReaderProgress& progress);
};

inline constexpr const char* kTIFFLoadMessage = "Loading TIFF Image...";

}  // namespace qv

// TIFF images: grey-scale images of 8 or 16 bits per pixel in either byte order, in strips
// or in one block, uncompressed, or compressed (LZW, deflate, PackBits) or tiled, which
// libtiff decodes; the first image of the file only. TIFF carries no optics, so pixel size
// and focal length come from the settings (`defaults`).
#pragma once

#include <string>

#include "images/readers/byte_source.h"
#include "images/readers/frame_read.h"

namespace qv {

// Reads the bytes of a TIFF file; `path` names them in messages and in the frame.
FrameRead ReadTIFF(const std::string& path, ByteSource& source, const ReaderDefaults& defaults,
                   const ReadChoices& choices);

inline constexpr const char* kTIFFLoadMessage = "Loading TIFF Image...";

}  // namespace qv

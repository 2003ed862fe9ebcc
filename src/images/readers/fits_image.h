// FITS images: two- and three-dimensional images of 8, 16, 32 or 64-bit integers or of
// floating-point values, in the primary HDU or, behind an empty one, in the first extension
// (tile-compressed there too), with the observatory keywords for time, exposure, optics,
// display scaling and pointing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "images/readers/byte_source.h"
#include "images/readers/frame_read.h"

namespace qv {

// Reads the bytes of a FITS file; `path` names them in messages and in the frame. Pixel size
// and focal length the header does not give come from `defaults`. A cube of several images
// is read only when choices.plane says which; until then the reader asks (WhichPlane).
FrameRead ReadFITS(const std::string& path, ByteSource& source, const ReaderDefaults& defaults,
                   const ReadChoices& choices);

inline constexpr const char* kFITSLoadMessage = "Loading FITS Image...";

// Where and how the pixels of the image HDU are stored, and the rule of their values: what
// the header tells the pixel reading.
struct FitsLayout {
  int bitpix = 16;              // BITPIX of the image (ZBITPIX of a compressed one)
  int hdu = 1;                  // 1: the primary HDU, 2: the first extension
  bool compressed = false;      // a tile-compressed image, decoded by cfitsio
  std::uint64_t dataStart = 0;  // first byte of the data of an uncompressed image
  std::int64_t plane = 0;       // the plane chosen, from 0
  std::int64_t planes = 1;      // planes of a compressed image
  std::int64_t offset = 0;      // byte offset of the chosen plane within the data
  double bZero = 0;             // BZERO
  double bScale = 1;            // BSCALE
  std::int32_t blank = 0;       // BLANK
  bool scaleDef = false;        // raw values are transformed by BZERO and BSCALE
  bool blankDef = false;        // a non-zero BLANK was given
};

// The header from the first card to END into frame.param, frame.facts, frame.path and
// frame.rangeFromHeader and `layout`; a frame that stops the reading (refused, or asking
// which plane) when it does not lead to pixels.
std::optional<FrameRead> ReadFitsHeader(const std::string& path, ByteSource& source,
                                        const ReaderDefaults& defaults,
                                        const ReadChoices& choices, FrameRead& frame,
                                        FitsLayout& layout);

}  // namespace qv

// XISF images (the format of a widely used image processing program, written by today's
// capture programs too): monochrome images of UInt8, UInt16, UInt32, UInt64, Float32 or
// Float64 samples in an attached block, uncompressed or compressed by zlib, LZ4 or zstd (with
// or without byte shuffling), with their FITS keywords and observation properties. The pixels
// come out as those of the same values in FITS: 32-bit values cut at 65535, 64-bit and
// floating-point values spread as FITS spreads them. Rows are stored top first, and come so.
#pragma once

#include <string>

#include "images/readers/byte_source.h"
#include "images/readers/frame_read.h"

namespace qv {

// Reads the bytes of an XISF file; `path` names them in messages and in the frame. Pixel
// size and focal length the file does not give come from `defaults`. Properties take
// precedence over the FITS keywords they stand for: the start time (Observation:Time:Start,
// UT), exposure, pointing (Observation:Center:RA and Dec, degrees), focal length
// (Instrument:Telescope:FocalLength, metres), pixel size (Instrument:Sensor:XPixelSize and
// YPixelSize, micrometres), object name and equinox.
FrameRead ReadXISF(const std::string& path, ByteSource& source, const ReaderDefaults& defaults,
                   const ReadChoices& choices);

inline constexpr const char* kXISFLoadMessage = "Loading XISF Image...";

}  // namespace qv

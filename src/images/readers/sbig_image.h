// SBIG images: the 16-bit frames of the ST-4X, ST-5, ST-6, ST-7 and ST-8 cameras, plain or
// compressed, behind a text header of keyword lines.
#pragma once

#include <string>

#include "images/readers/byte_source.h"
#include "images/readers/frame_read.h"

namespace qv {

// Reads the bytes of an SBIG file; `path` names them in messages and in the frame. A file of
// another file or data version is read only when that doubt was accepted
// (kDoubtFileVersion, kDoubtDataVersion); until then the reader asks.
FrameRead ReadSBIG(const std::string& path, ByteSource& source, const ReaderDefaults& defaults,
                   const ReadChoices& choices);

}  // namespace qv

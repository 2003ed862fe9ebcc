// HiSys images: the 16-bit frames of the HiSys camera family, a binary header of 208 bytes
// with their own display limits, the rows stored bottom row first.
#pragma once

#include <string>

#include "images/readers/byte_source.h"
#include "images/readers/frame_read.h"

namespace qv {

// Reads the bytes of a HiSys file; `path` names them in messages and in the frame. A file
// without the HiSys signature or version is read only when the doubt was accepted
// (kDoubtSignature, kDoubtVersion); until then the reader asks. The files carry no focal
// length: the frame takes that of `defaults`.
FrameRead ReadHiSys(const std::string& path, ByteSource& source, const ReaderDefaults& defaults,
                    const ReadChoices& choices);

// Bytes of the header that the reader reads (the comment ends at byte 207).
inline constexpr std::size_t kHiSysHeaderLength = 208;

}  // namespace qv

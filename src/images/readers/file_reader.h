// The readers that parse their file from a byte source: the program gives them the file,
// tests and fuzz targets give them bytes in memory.
#pragma once

#include <string>

#include "images/readers/byte_source.h"
#include "images/readers/frame_read.h"

namespace qv {

// A reader of one file format; `path` names the bytes in messages and in the frame.
using SourceReader = FrameRead (*)(const std::string& path, ByteSource& source,
                                   const ReaderDefaults& defaults, const ReadChoices& choices);

// Opens the file `path` and reads it with `read`; a file that cannot be opened is refused
// with OpenErr.
FrameRead ReadFile(SourceReader read, const std::string& path, const ReaderDefaults& defaults,
                   const ReadChoices& choices);

}  // namespace qv

// ST-4 images: the fixed 192 x 165 frames of 8-bit pixels of the ST-4 autoguider camera,
// followed by a text trailer with a comment, the exposure and the focal length.
#pragma once

#include <string>

#include "images/readers/byte_source.h"
#include "images/readers/frame_read.h"

namespace qv {

// Reads the bytes of an ST-4 file; `path` names them in messages and in the frame.
FrameRead ReadST4(const std::string& path, ByteSource& source, const ReaderDefaults& defaults,
                  const ReadChoices& choices);

inline constexpr const char* kST4LoadMessage = "Loading ST-4 Image...";

}  // namespace qv

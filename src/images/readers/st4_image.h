// ST-4 images: the fixed 192 x 165 frames of 8-bit pixels of the ST-4 autoguider camera,
// followed by a text trailer with a comment, the exposure and the focal length.
#pragma once

#include <string>

#include "images/readers/byte_source.h"
#include "images/readers/byte_source_image.h"

namespace qv {

class ST4ImageType : public ByteSourceImage {
 public:
  // Reads the bytes of an image file; `path` names them in messages and Path.
  void LoadFromSource(const std::string& path, ByteSource& source, float lo,
                      float hi) override;

 private:
  // The trailer after the pixels; false (after the message) when it does not read.
  bool ReadTrailer(const std::string& path, ByteSource& source);
};

inline constexpr const char* kST4LoadMessage = "Loading ST-4 Image...";

}  // namespace qv

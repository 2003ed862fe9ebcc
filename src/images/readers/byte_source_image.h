// The base of the readers that parse their file from a byte source: the program gives them
// the file, tests and fuzz targets give them bytes in memory.
#pragma once

#include <string>

#include "images/readers/byte_source.h"
#include "images/image.h"

namespace qv {

class ByteSourceImage : public ImageType {
 public:
  // Opens the file and reads it with LoadFromSource; a file that cannot be opened leaves
  // the image not valid, with the reader's open-error message.
  void LoadAndScale(const std::string& path, float lo, float hi) override;
  // The reader itself: `path` names the file in messages and in Path.
  virtual void LoadFromSource(const std::string& path, ByteSource& source, float lo,
                              float hi) = 0;
};

}  // namespace qv

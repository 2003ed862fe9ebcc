/*
 * Opens the named file for LoadFromSource; a file that will not open starts a load and shows
 * OpenErr.
 */
#include "images/readers/byte_source_image.h"

#include "images/image_errors.h"

namespace qv {

void ByteSourceImage::LoadAndScale(const std::string& path, float lo, float hi) {
  FileByteSource file(path);
  if (!file.IsOpen()) {
    BeginLoad();
    ShowImageError(path, OpenErr);
    return;
  }
  LoadFromSource(path, file, lo, hi);
}

}  // namespace qv

/*
 * Wraps a host file in a byte source for a format reader; a file that will not open is refused
 * with OpenErr.
 */
#include "images/readers/file_reader.h"

namespace qv {

FrameRead ReadFile(SourceReader read, const std::string& path, const ReaderDefaults& defaults,
                   const ReadChoices& choices) {
  FileByteSource file(path);
  if (!file.IsOpen()) return Refused(path, OpenErr);
  return read(path, file, defaults, choices);
}

}  // namespace qv

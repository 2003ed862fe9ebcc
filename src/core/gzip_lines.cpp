#include "core/gzip_lines.h"

#include <zlib.h>

namespace qv {

GzipLines::GzipLines(const std::string& path, unsigned bufferBytes) : file_(gzopen(path.c_str(), "rb")) {
  if (file_ != nullptr) gzbuffer(file_, bufferBytes);
}

GzipLines::~GzipLines() {
  if (file_ != nullptr) gzclose(file_);
}

bool GzipLines::Next(std::string& line) {
  line.clear();
  char buffer[4096];
  while (gzgets(file_, buffer, sizeof buffer) != nullptr) {
    line += buffer;
    if (line.back() == '\n') {
      line.pop_back();
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
  }
  return !line.empty();
}

std::string GzipLines::Error() {
  int code = Z_OK;
  const char* message = gzerror(file_, &code);
  return code == Z_OK || code == Z_STREAM_END ? "" : message;
}

std::uint64_t GzipLines::Offset() { return static_cast<std::uint64_t>(gzoffset(file_)); }

}  // namespace qv

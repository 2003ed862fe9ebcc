#include "core/gzip_lines.h"

#include <zlib.h>

#include <cstring>

namespace qv {

namespace {

// Bytes taken from zlib at a time; a line may span any number of them.
constexpr std::size_t kChunkBytes = 1u << 16;

}  // namespace

GzipLines::GzipLines(const std::string& path, unsigned bufferBytes) : file_(gzopen(path.c_str(), "rb")) {
  if (file_ != nullptr) gzbuffer(file_, bufferBytes);
}

GzipLines::~GzipLines() {
  if (file_ != nullptr) gzclose(file_);
}

bool GzipLines::Fill() {
  if (atEnd_) return false;
  chunk_.resize(kChunkBytes);
  const int read = gzread(file_, chunk_.data(), static_cast<unsigned>(chunk_.size()));
  chunk_.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
  position_ = 0;
  if (read <= 0) atEnd_ = true;
  return read > 0;
}

// The bytes are searched for the line end by length, not as a C string: a NUL inside a line
// stays in it, so the line can be refused on its own and the next one is still a line.
bool GzipLines::Next(std::string& line) {
  line.clear();
  while (position_ < chunk_.size() || Fill()) {
    const char* start = chunk_.data() + position_;
    const std::size_t left = chunk_.size() - position_;
    const void* end = std::memchr(start, '\n', left);
    if (end == nullptr) {
      line.append(start, left);
      position_ = chunk_.size();
      continue;
    }
    const std::size_t length = static_cast<const char*>(end) - start;
    line.append(start, length);
    position_ += length + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lastLineEnded_ = true;
    return true;
  }
  if (line.empty()) return false;
  lastLineEnded_ = false;
  return true;
}

std::string GzipLines::Error() {
  int code = Z_OK;
  const char* message = gzerror(file_, &code);
  return code == Z_OK || code == Z_STREAM_END ? "" : message;
}

std::uint64_t GzipLines::Offset() { return static_cast<std::uint64_t>(gzoffset(file_)); }

}  // namespace qv

// The lines of a file, gzipped or not, read through zlib (which passes a file that is not
// gzipped through as it is): the MPC's orbit files and Gaia's bulk files come either way.
#pragma once

#include <cstdint>
#include <string>

struct gzFile_s;

namespace qv {

class GzipLines {
 public:
  // `bufferBytes`: zlib's read buffer; large reads keep a file of hundreds of MB quick.
  explicit GzipLines(const std::string& path, unsigned bufferBytes = 1u << 20);
  ~GzipLines();
  GzipLines(const GzipLines&) = delete;
  GzipLines& operator=(const GzipLines&) = delete;

  bool opened() const { return file_ != nullptr; }
  // The next line without its end (LF or CR LF), whole however long; false at the end.
  bool Next(std::string& line);
  // The message of a read error (a gzip stream cut short is one), or "".
  std::string Error();
  // Bytes of the file read so far.
  std::uint64_t Offset();

 private:
  gzFile_s* file_;
};

}  // namespace qv

// The lines of a file, gzipped or not, read through zlib (which passes a file that is not
// gzipped through as it is): the MPC's orbit files and Gaia's bulk files come either way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
  // The next line without its end (LF or CR LF), whole however long and whatever bytes it
  // holds (a NUL included); false at the end.
  bool Next(std::string& line);
  // Whether the last line read had its line end: false when the file stops inside a line
  // (a plain file cut short; a cut gzip stream is a read error instead).
  bool lastLineEnded() const { return lastLineEnded_; }
  // The message of a read error (a gzip stream cut short is one), or "".
  std::string Error();
  // Bytes of the file read so far.
  std::uint64_t Offset();

 private:
  // Reads the next chunk of the file; false at its end or on an error.
  bool Fill();

  gzFile_s* file_;
  std::vector<char> chunk_;
  std::size_t position_ = 0;  // the first byte of chunk_ not yet returned
  bool atEnd_ = false;
  bool lastLineEnded_ = true;
};

}  // namespace qv

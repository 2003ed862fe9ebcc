// The pixels of a tile-compressed FITS image (fpack's .fz files: Rice, GZIP, HCOMPRESS,
// PLIO), decoded by cfitsio in a child process. Only the decoding is cfitsio's: the header
// was read by the program's own rules, and the values come back raw, before BZERO and BSCALE.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "images/readers/byte_source.h"

namespace qv {

// How long the child may take to decode a plane of a file of `fileBytes` bytes: 20 s, and a
// second more for every 10 MB, so that a large frame on a slow machine is not cut off while
// a hang in cfitsio does not freeze the program.
std::chrono::milliseconds DecodeTimeLimit(std::uint64_t fileBytes);

class CompressedFitsRows {
 public:
  // Keeps the whole source, whose HDU `hdu` (1 = primary) holds a compressed image of `cols` x
  // `rows` x `planes` as the program read the header; cfitsio must read it so as well (a
  // damaged card it reads otherwise) or nothing is decoded. A child that decodes longer than
  // `limit` (DecodeTimeLimit of the file by default) is stopped.
  CompressedFitsRows(ByteSource& source, int hdu, int cols, int rows, std::int64_t planes,
                     std::optional<std::chrono::milliseconds> limit = std::nullopt);
  ~CompressedFitsRows();
  CompressedFitsRows(const CompressedFitsRows&) = delete;
  CompressedFitsRows& operator=(const CompressedFitsRows&) = delete;

  // The raw values of row `row` (from 0, in file order) of plane `plane` (from 0) into
  // `values` (cols of them); undefined pixels are NaN. False when the row cannot be decoded:
  // the tiles up to the first that does not decode (a file cut short) give their rows.
  bool ReadRow(std::int64_t row, std::int64_t plane, double* values);
  // Whether a decoding was stopped at the time limit (the rows are black then).
  bool stopped() const { return stopped_; }

 private:
  // Decodes plane `plane` into shared_, in a child process, as far as its tiles decode;
  // false when no row does.
  bool DecodePlane(std::int64_t plane);
  // cfitsio's work, done in the child: opens the bytes and decodes the plane into `values`,
  // a band of tiles at a time, counting the rows done in `rowsDone`; false when a band fails.
  bool DecodeInto(std::int64_t plane, std::int64_t* rowsDone, double* values);

  std::string bytes_;
  int hdu_;
  int cols_, rows_;
  std::int64_t planes_;
  std::chrono::milliseconds limit_;
  bool stopped_ = false;
  // The rows of the decoded plane done (an int64), then its cols_ x rows_ doubles.
  void* shared_ = nullptr;
  std::size_t sharedBytes_ = 0;
  std::int64_t decodedPlane_ = -1;
  std::int64_t decodedRows_ = 0;
};

}  // namespace qv

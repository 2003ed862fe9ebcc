// The pixels of a tile-compressed FITS image (fpack's .fz files: Rice, GZIP, HCOMPRESS,
// PLIO), decoded by cfitsio in a child process. Only the decoding is cfitsio's: the header was read by the
// program's own rules, and the values come back raw, before BZERO and BSCALE.
#pragma once

#include <cstdint>
#include <string>

#include "images/readers/byte_source.h"


namespace qv {

class CompressedFitsRows {
 public:
  // Reads the whole source and opens HDU `hdu` (1 = primary) of it; Ok() tells whether
  // cfitsio found a compressed image of `cols` x `rows` x `planes` there (as the program read
  // the header: where cfitsio reads a damaged card otherwise, it must not decode).
  CompressedFitsRows(ByteSource& source, int hdu, int cols, int rows, std::int64_t planes);
  ~CompressedFitsRows();
  CompressedFitsRows(const CompressedFitsRows&) = delete;
  CompressedFitsRows& operator=(const CompressedFitsRows&) = delete;

  bool Ok() const { return file_ != nullptr; }
  // The raw values of row `row` (from 0, in file order) of plane `plane` (from 0) into
  // `values` (cols of them); undefined pixels are NaN. False when the row cannot be decoded.
  bool ReadRow(std::int64_t row, std::int64_t plane, double* values);

 private:
  // Decodes plane `plane` whole into shared_, in a child process; false when it fails.
  bool DecodePlane(std::int64_t plane);

  std::string bytes_;
  void* memory_ = nullptr;
  std::size_t size_ = 0;
  void* file_ = nullptr;  // a fitsfile*
  int cols_, rows_;
  void* shared_ = nullptr;  // the decoded plane, cols_ x rows_ doubles
  std::size_t sharedBytes_ = 0;
  std::int64_t decodedPlane_ = -1;
  bool decoded_ = false;
};

}  // namespace qv

// The entries of one GSC region file, merged star by star. Works on the file's bytes in
// memory, so tests and the fuzz target feed it directly.
//
// Layout: a header of HeaderLength = 192 records (8640 bytes, a FITS table header, skipped by
// size), then 45-byte ASCII records without line ends, numeric fields right-justified:
// columns 1-5 star number, 6-14 RA (degrees), 15-23 Dec (degrees), 24-28 position error
// (arcsec), 29-33 magnitude, 34-37 magnitude error, 38-39 band code, 40 object class digit,
// 41-45 plate and multiplicity codes. The entries of one star (one per plate) follow each
// other; blank records may pad the file after the last entry.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "catalogues/star_data.h"

namespace qv {

inline constexpr std::size_t kGscRecordLength = 45;
inline constexpr std::size_t kGscHeaderRecords = 192;  // HeaderLength
inline constexpr std::size_t kGscHeaderBytes = kGscHeaderRecords * kGscRecordLength;

class GscRecordReader {
 public:
  // `fileBytes` is the whole region file; `region` numbers the designations.
  GscRecordReader(std::string fileBytes, int region);

  // The next star, its entries averaged: position weighted by 1/position error, magnitude
  // by 1/magnitude error (weight 10 for an error of 0), the largest object class. False at
  // the end of the region's data: the end of the file, or a record whose star number cannot
  // be read (normally the blank padding).
  bool Next(StarDataType& star);

 private:
  std::string_view Record(std::size_t index) const;

  std::string bytes_;
  int region_;
  std::size_t next_ = 0;   // index of the next record after the header
  std::size_t count_ = 0;  // whole records after the header
};

}  // namespace qv

// The blind index file: the stars the groups are made of, and the groups (four stars each)
// with their codes, ordered as a k-d tree so that a code is looked up where the file lies
// mapped in memory, without reading it whole.
//
// Layout (little-endian):
//   0    8  "QVBLIND" and byte 26
//   8    4  version (1)
//   12   4  bytes of the header (128)
//   16   8  number of stars
//   24   8  number of groups
//   32   8  fingerprint of the catalogue the index was made from
//   40   8  checksum of everything after the header (IndexChecksum)
//   48   8  magnitude limit of the build (64-bit real)
//   56   8  zero
//   64  32  name of the catalogue ("Gaia DR3"), padded with zeros
//   96  32  zero
//   128     for each HEALPix cell of kStarCellLevel in nested order, then once more, the
//           number of the cell's first star (32 bits; the last entry is the number of stars)
//   then    the stars, cell after cell, 16 bytes each: unit vector x, y, z and magnitude
//           (32-bit reals)
//   then    the groups, 28 bytes each: four star numbers (32 bits each) and the five code
//           ratios times 65535 (16 bits each), two zero bytes; in the order of the tree:
//           the median of a range by the code ratio of its depth (depth modulo 5) sits in
//           its middle, the smaller ones before it, the larger after it.
// The file is only ever replaced whole.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "blind/quad_code.h"

namespace qv {

inline constexpr const char* kBlindIndexFile = "QVBLIND.IDX";
inline constexpr std::uint32_t kBlindIndexVersion = 1;
inline constexpr std::size_t kBlindHeaderBytes = 128;
inline constexpr std::size_t kBlindStarBytes = 16;
inline constexpr std::size_t kBlindQuadBytes = 28;
inline constexpr std::size_t kCatalogueNameBytes = 32;

// The cells the stars are filed under, for finding those of a field: about a degree wide,
// 49152 of them.
inline constexpr int kStarCellLevel = 6;

// Bytes of the table of cells.
std::uint64_t StarCellTableBytes();

// One unit of the stored code ratios.
inline constexpr double kCodeUnit = 1.0 / 65535.0;

// What the index was made from: a catalogue by its name and a fingerprint of its contents.
// An index is used only with the catalogue it was made from.
struct CatalogueIdentity {
  std::string name;
  std::uint64_t fingerprint = 0;
  bool operator==(const CatalogueIdentity&) const = default;
};

struct BlindIndexHeader {
  std::uint64_t stars = 0;
  std::uint64_t quads = 0;
  CatalogueIdentity catalogue;
  std::uint64_t checksum = 0;
  double magnitudeLimit = 0.0;
};

struct IndexStar {
  float x = 0, y = 0, z = 0;  // unit vector
  float mag = 0;
};

struct IndexQuad {
  std::array<std::uint32_t, 4> stars{};
  std::array<std::uint16_t, kQuadCodeSize> code{};
};

std::string EncodeBlindHeader(const BlindIndexHeader& header);
// Reads the header's fields; false, with `error` saying why, when the bytes are no blind
// index of this version. `bytes` holds kBlindHeaderBytes.
bool DecodeBlindHeader(const char* bytes, BlindIndexHeader& header, std::string& error);

void EncodeIndexStar(const IndexStar& star, char* bytes);
IndexStar DecodeIndexStar(const char* bytes);
void EncodeIndexQuad(const IndexQuad& quad, char* bytes);
IndexQuad DecodeIndexQuad(const char* bytes);
// The code ratio `k` of the group stored at `bytes`, in code units.
std::uint16_t StoredCodeRatio(const char* bytes, int k);

// A running checksum of the bytes after the header: fast enough to check a file of a few
// hundred megabytes each time it is opened.
class IndexChecksum {
 public:
  void Add(const char* bytes, std::size_t count);
  std::uint64_t value() const;

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
  std::array<char, 8> tail_{};
  std::size_t tailBytes_ = 0;
  std::uint64_t total_ = 0;
};

}  // namespace qv

// The Gaia DR3 store: one file, GAIA3.DAT, that quelvara-catalog builds from the archive's
// files and the catalogue kind "Gaia DR3" reads a field from, cell by cell.
//
// Layout (little-endian):
//   0    8  "QVGAIA3" and byte 26
//   8    4  version (1)
//   12   4  HEALPix level of the cells (kGaiaCellLevel)
//   16   8  number of stars
//   24   8  G limit of the build (64-bit real)
//   32   8  largest total proper motion of a star in the store (mas/yr, 64-bit real)
//   40   8  length of the list of source files at the end (bytes)
//   48  16  zero
//   64      index: for each cell in nested order, then once more, the number of the cell's
//           first star (the last entry is the number of stars)
//   then    the stars, 20 bytes each (gaia_record.h), cell after cell
//   then    the source files, one a line: "<size in bytes> <file name>"
// The file is only ever replaced whole, so a reader sees the old store or the new one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/gaia_record.h"

namespace qv {

inline constexpr const char* kGaiaStoreFile = "GAIA3.DAT";
inline constexpr std::size_t kGaiaHeaderBytes = 64;
inline constexpr std::uint32_t kGaiaStoreVersion = 1;

struct GaiaStoreHeader {
  std::uint64_t stars = 0;
  double magnitudeLimit = 0;   // G
  double largestMotion = 0;    // mas/yr
  std::uint64_t sourceListBytes = 0;
};

// A file the store was built from, known by its name and size, so that building with it
// again leaves the store as it is.
struct GaiaSourceFile {
  std::uint64_t bytes = 0;
  std::string name;  // without its directory
  bool operator==(const GaiaSourceFile&) const = default;
};

// The header's 64 bytes.
std::string EncodeGaiaHeader(const GaiaStoreHeader& header);
// The list of source files as stored.
std::string EncodeGaiaSources(const std::vector<GaiaSourceFile>& sources);

// Bytes of the index: one entry per cell and one more.
std::uint64_t GaiaIndexBytes();

class GaiaStoreFile {
 public:
  // Opens the store at `path` and checks its header against the file's size; nothing, with
  // `error` saying why, when it is no store or is damaged.
  static std::unique_ptr<GaiaStoreFile> Open(const std::string& path, std::string& error);
  ~GaiaStoreFile();
  GaiaStoreFile(const GaiaStoreFile&) = delete;
  GaiaStoreFile& operator=(const GaiaStoreFile&) = delete;

  const GaiaStoreHeader& header() const { return header_; }

  // The stars of `cell` (appended to `records` after clearing it). False when the index
  // is out of order or points beyond the stars (a damaged file), or the read fails.
  bool ReadCell(std::int64_t cell, std::vector<GaiaRecord>& records);

  // The files the store was built from; false when the list is damaged.
  bool Sources(std::vector<GaiaSourceFile>& sources);

 private:
  explicit GaiaStoreFile(std::FILE* file) : file_(file) {}
  bool ReadAt(std::uint64_t offset, void* buffer, std::size_t bytes);

  std::FILE* file_;
  GaiaStoreHeader header_;
};

}  // namespace qv

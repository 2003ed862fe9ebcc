// A blind index opened for solving: the file mapped into memory (the pages a search touches
// are read, the rest stays on disc), its header, size and checksum checked once at opening.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "astrometry/sky_vector.h"
#include "blind/blind_index_format.h"

namespace qv {

class BlindIndex {
 public:
  // Opens the index at `path`. Nothing, with `error` saying why in a sentence for the
  // observer, when it cannot be read, is no index, is damaged (its size or checksum is
  // wrong, a group names a star it does not hold) or was made from a catalogue other than
  // `expected` (when one is given).
  static std::unique_ptr<BlindIndex> Open(const std::string& path, const CatalogueIdentity* expected,
                                          std::string& error);
  ~BlindIndex();
  BlindIndex(const BlindIndex&) = delete;
  BlindIndex& operator=(const BlindIndex&) = delete;

  const BlindIndexHeader& header() const { return header_; }
  IndexStar Star(std::uint32_t number) const;
  IndexQuad Quad(std::uint64_t number) const;

  // Calls `found` with every star within about `radius_rad` of `centre` (perhaps a few
  // beyond, never one less).
  void StarsNear(const SkyVector& centre, double radius_rad, const std::function<void(const IndexStar&)>& found) const;

  // Calls `found` with the number of every group whose code lies within `tolerance` of
  // `code` in each ratio.
  void FindNearCodes(const QuadCode& code, double tolerance,
                     const std::function<void(std::uint64_t)>& found) const;

 private:
  BlindIndex(const char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  const char* stars() const { return bytes_ + kBlindHeaderBytes + StarCellTableBytes(); }
  std::uint32_t CellStart(std::int64_t cell) const;

  const char* bytes_;
  std::size_t size_;
  BlindIndexHeader header_;
};

}  // namespace qv

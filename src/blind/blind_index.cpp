/*
 * Opens a blind index by mapping the whole file read-only and then checking it: the header, the
 * exact size that its counts imply, the checksum of every byte after the header, the order of the
 * table of cells, the star numbers of every group, and the catalogue. Only after all of these pass
 * do the readers run. CellStart, Star and Quad then read straight from the mapping at fixed
 * offsets without bounds checks, relying on those checks. StarsNear walks the table of cells, and
 * FindNearCodes hands the group block to the code-tree search.
 */
#include "blind/blind_index.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "blind/code_tree.h"
#include "catalogues/healpix_cells.h"

namespace qv {

namespace {

// Counts beyond any disc would wrap the size computed from them.
constexpr std::uint64_t kLargestCount = std::uint64_t{1} << 40;

}  // namespace

std::unique_ptr<BlindIndex> BlindIndex::Open(const std::string& path, const CatalogueIdentity* expected,
                                             std::string& error) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    error = "The blind index " + path + " cannot be opened: " + std::strerror(errno) + ".";
    return nullptr;
  }
  struct stat status {};
  const bool sized = ::fstat(descriptor, &status) == 0;
  // When fstat fails the size is taken as 0, which the next test reports as no blind index.
  const auto size = sized ? static_cast<std::size_t>(status.st_size) : 0;
  if (size < kBlindHeaderBytes) {
    ::close(descriptor);
    error = path + " is not a blind index.";
    return nullptr;
  }
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, descriptor, 0);
  ::close(descriptor);
  if (mapped == MAP_FAILED) {
    error = "The blind index " + path + " cannot be mapped: " + std::strerror(errno) + ".";
    return nullptr;
  }
  // From here the BlindIndex owns the mapping, so each early nullptr return destroys it and unmaps
  // the file.
  std::unique_ptr<BlindIndex> index(new BlindIndex(static_cast<const char*>(mapped), size));
  BlindIndexHeader& h = index->header_;
  std::string why;
  if (!DecodeBlindHeader(index->bytes_, h, why)) {
    error = path + " " + why + ".";
    return nullptr;
  }
  // This check comes before any read past the header; CellStart, Star and Quad trust that the
  // table, stars and groups all lie inside the mapping.
  const bool sizeRight = h.stars < kLargestCount && h.quads < kLargestCount &&
                         size == kBlindHeaderBytes + StarCellTableBytes() + h.stars * kBlindStarBytes +
                                     h.quads * kBlindQuadBytes;
  const auto damaged = [&](const char* what) {
    error = "The blind index " + path + " is damaged (" + what + "); build it again.";
    return nullptr;
  };
  if (!sizeRight) return damaged("its size does not agree with its header");
  IndexChecksum checksum;
  // One pass over the table, stars and groups together, the same bytes in the same order that
  // WriteIndex fed to its checksum.
  checksum.Add(index->bytes_ + kBlindHeaderBytes, size - kBlindHeaderBytes);
  if (checksum.value() != h.checksum) return damaged("its checksum is wrong");
  // The checksum passed; a table out of order or a group naming a star beyond the list would still be a file
  // written wrong, and the search must never read past the stars.
  const std::int64_t cells = HealpixCellCount(kStarCellLevel);
  // Together with the next check, this gives StarsNear non-decreasing cell ranges that end at the
  // star count, so it never reads a star number at or past h.stars.
  for (std::int64_t c = 0; c < cells; ++c)
    if (index->CellStart(c) > index->CellStart(c + 1)) return damaged("its table of cells is out of order");
  if (index->CellStart(cells) != h.stars) return damaged("its table of cells does not end with its stars");
  for (std::uint64_t q = 0; q < h.quads; ++q)
    for (std::uint32_t star : index->Quad(q).stars)
      if (star >= h.stars) return damaged("a group names a star it does not hold");
  // The defaulted comparison needs both the name and the fingerprint to be equal.
  if (expected != nullptr && !(h.catalogue == *expected)) {
    error = "The blind index " + path + " was made from another catalogue (" + h.catalogue.name +
            (h.catalogue.name == expected->name ? ", another edition or extent" : "") + ") than the one selected (" +
            expected->name + "); build it again from this one.";
    return nullptr;
  }
  return index;
}

BlindIndex::~BlindIndex() { ::munmap(const_cast<char*>(bytes_), size_); }

std::uint32_t BlindIndex::CellStart(std::int64_t cell) const {
  std::uint32_t first = 0;
  // The table starts at offset 128 with 4 bytes per cell; `cell` may be the cell count itself,
  // which reads the final entry.
  std::memcpy(&first, bytes_ + kBlindHeaderBytes + 4 * cell, sizeof first);
  return first;
}

IndexStar BlindIndex::Star(std::uint32_t number) const {
  // Widened to size_t before multiplying, so a large star number cannot overflow 32-bit
  // arithmetic.
  return DecodeIndexStar(stars() + static_cast<std::size_t>(number) * kBlindStarBytes);
}

IndexQuad BlindIndex::Quad(std::uint64_t number) const {
  // The groups follow the last star, so their offset depends on the header's star count.
  return DecodeIndexQuad(stars() + header_.stars * kBlindStarBytes + number * kBlindQuadBytes);
}

void BlindIndex::StarsNear(const SkyVector& centre, double radius_rad,
                           const std::function<void(const IndexStar&)>& found) const {
  // The stars of cell c are numbers CellStart(c) up to but not including CellStart(c+1); an empty
  // cell has two equal entries and yields nothing.
  for (std::int64_t cell : HealpixCellsNear(kStarCellLevel, {centre.x, centre.y, centre.z}, radius_rad))
    for (std::uint32_t n = CellStart(cell); n < CellStart(cell + 1); ++n) found(Star(n));
}

void BlindIndex::FindNearCodes(const QuadCode& code, double tolerance,
                               const std::function<void(std::uint64_t)>& found) const {
  qv::FindNearCodes(stars() + header_.stars * kBlindStarBytes, header_.quads, code, tolerance, found);
}

}  // namespace qv

/*
 * Builds the blind index from a whole-sky star list and writes it to disc. For each level from
 * coarsest to finest, AddLevelQuads sorts every star by cell and then by brightness, and
 * AddCellQuads turns the brightest few of each cell into coded groups of four. IndexContents
 * numbers each star the first time a group uses it. FileStarsByCell then renumbers the stars in
 * cell order and builds the table of cells, and OrderAsCodeTree reorders the groups. WriteIndex
 * writes a temporary file and renames it over the target. Progress runs 0 to 0.8 over the levels,
 * then reaches 0.9 and finally 1.0.
 */
#include "blind/blind_index_build.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "blind/code_tree.h"
#include "catalogues/healpix_cells.h"
#include "core/angle_units.h"

namespace qv {

namespace {

// The brightest stars of a cell that make its groups, and the most groups a cell gives.
constexpr int kStarsPerCell = 6;
// Six stars give 15 combinations of four, of which at most 8 are kept.
constexpr int kQuadsPerCell = 8;

// A group smaller than this share of its cell's size would need a finer frame than the
// cell's scale serves; finer cells give it.
constexpr double kMinQuadShare = 0.25;

// Share of the progress for choosing the groups; the rest is for ordering and writing.
constexpr double kGroupShare = 0.8;

// Splits the 4π steradians of the sphere evenly among the cells and takes the square root. For the
// 49152 cells of level 6 this gives sqrt(4π/49152) ≈ 0.016 rad, about 0.92 degrees.
double CellSize_rad(int level) { return std::sqrt(4.0 * kPi / static_cast<double>(HealpixCellCount(level))); }

// The code of four stars from their places in the tangent plane about their mean direction.
bool SkyQuadCode(const std::vector<SkyStar>& stars, const std::array<int, 4>& members, QuadCode& code,
                 double& diameter) {
  // The sum of the four unit vectors points along their mean direction, so it can serve as the
  // plane's centre without being normalised.
  SkyVector mean;
  for (int m : members) {
    mean.x += stars[m].direction.x;
    mean.y += stars[m].direction.y;
    mean.z += stars[m].direction.z;
  }
  const TangentPlane plane(mean);
  std::array<QuadPoint, 4> points;
  for (int i = 0; i < 4; ++i)
    if (!plane.Project(stars[members[i]].direction, points[i].x, points[i].y)) return false;
  return QuadCodeOf(points, code, diameter);
}

// starOf and indexOf are inverse maps. Index numbers are first handed out in the order that groups
// use stars, and FileStarsByCell later puts them in cell order.
struct IndexContents {
  std::vector<int> starOf;              // per index star: catalogue star
  std::vector<std::int64_t> indexOf;    // per catalogue star: index star or -1
  std::vector<IndexQuad> quads;
  std::vector<std::uint32_t> cellStarts;  // per cell of kStarCellLevel and once more

  // Repeated calls return the same number, so a star used by groups at several levels or in
  // several groups is stored once.
  std::uint32_t IndexStarOf(int star) {
    if (indexOf[star] < 0) {
      indexOf[star] = static_cast<std::int64_t>(starOf.size());
      starOf.push_back(star);
    }
    return static_cast<std::uint32_t>(indexOf[star]);
  }
};

// The groups of the brightest stars of one cell (`cellStars`, brightest first).
void AddCellQuads(const std::vector<SkyStar>& stars, const std::vector<int>& cellStars, double minDiameter,
                  IndexContents& contents) {
  // With fewer than four stars in a cell, the loops produce no group.
  const int n = std::min<int>(kStarsPerCell, static_cast<int>(cellStars.size()));
  int added = 0;
  // Combinations come in lexicographic order of brightness rank, (0,1,2,3), (0,1,2,4) and so on,
  // so the groups kept favour the brightest stars.
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      for (int c = b + 1; c < n; ++c)
        for (int d = c + 1; d < n; ++d) {
          // Tested before a new group is built, so no ninth group is added. Groups skipped below
          // do not count toward the eight.
          if (added == kQuadsPerCell) return;
          const std::array<int, 4> members{cellStars[a], cellStars[b], cellStars[c], cellStars[d]};
          QuadCode code;
          double diameter = 0.0;
          // At level 6 the smallest allowed diameter is 0.25 × 0.016 ≈ 0.004 rad.
          if (!SkyQuadCode(stars, members, code, diameter) || diameter < minDiameter) continue;
          IndexQuad quad;
          for (int i = 0; i < 4; ++i) quad.stars[i] = contents.IndexStarOf(members[i]);
          for (int k = 0; k < kQuadCodeSize; ++k)
            quad.code[k] = static_cast<std::uint16_t>(std::lround(code[k] / kCodeUnit));
          contents.quads.push_back(quad);
          ++added;
        }
}

// Files the stars cell by cell (kStarCellLevel) and renumbers them in the groups.
void FileStarsByCell(const std::vector<SkyStar>& stars, IndexContents& contents) {
  std::vector<std::pair<std::int64_t, int>> byCell;
  for (int star : contents.starOf) {
    const SkyVector& v = stars[star].direction;
    // Only index stars are filed, keyed by their cell at the table's level, not at the level of
    // their groups.
    byCell.emplace_back(HealpixCell(kStarCellLevel, {v.x, v.y, v.z}), star);
  }
  std::sort(byCell.begin(), byCell.end());
  // One entry per cell plus a final one, which ends up as the star count.
  contents.cellStarts.assign(HealpixCellCount(kStarCellLevel) + 1, 0);
  std::vector<std::uint32_t> renumbered(contents.starOf.size());
  for (std::size_t n = 0; n < byCell.size(); ++n) {
    // Counts go one slot ahead, so the prefix sum below turns them into starts. For example,
    // counts 2, 0, 3 for cells 0 to 2 become entries 0, 2, 2, 5.
    ++contents.cellStarts[byCell[n].first + 1];
    // indexOf still holds the old numbering here, giving the old-to-new map that the groups are
    // rewritten with below.
    renumbered[contents.indexOf[byCell[n].second]] = static_cast<std::uint32_t>(n);
    // Overwriting starOf in place is possible because byCell already holds every catalogue star.
    contents.starOf[n] = byCell[n].second;
  }
  for (std::size_t c = 1; c < contents.cellStarts.size(); ++c) contents.cellStarts[c] += contents.cellStarts[c - 1];
  for (IndexQuad& quad : contents.quads)
    for (std::uint32_t& star : quad.stars) star = renumbered[star];
}

// The groups of every cell at `level`. False when progress asks to stop.
bool AddLevelQuads(const std::vector<SkyStar>& stars, int level, IndexContents& contents,
                   const WorkProgress& progress, double shareBefore, double shareOfLevel) {
  // Every catalogue star takes part, not only those already in the index.
  std::vector<std::pair<std::int64_t, int>> byCell;
  byCell.reserve(stars.size());
  for (std::size_t i = 0; i < stars.size(); ++i) {
    const SkyVector& v = stars[i].direction;
    byCell.emplace_back(HealpixCell(level, {v.x, v.y, v.z}), static_cast<int>(i));
  }
  // Cell by cell, brightest first; equal magnitudes keep the catalogue's order.
  std::sort(byCell.begin(), byCell.end(), [&stars](const auto& l, const auto& r) {
    if (l.first != r.first) return l.first < r.first;
    if (stars[l.second].mag != stars[r.second].mag) return stars[l.second].mag < stars[r.second].mag;
    return l.second < r.second;
  });
  const double minDiameter = kMinQuadShare * CellSize_rad(level);
  std::vector<int> cellStars;
  // Each pass takes one run of equal cells from the sorted list.
  for (std::size_t first = 0; first < byCell.size();) {
    std::size_t last = first;
    cellStars.clear();
    while (last < byCell.size() && byCell[last].first == byCell[first].first) cellStars.push_back(byCell[last++].second);
    AddCellQuads(stars, cellStars, minDiameter, contents);
    // For example, at the coarsest level before = 0 and the level's share is 0.1, so half the
    // stars done reports 0.05.
    if (!KeepWorking(progress, shareBefore + shareOfLevel * static_cast<double>(last) / byCell.size())) return false;
    first = last;
  }
  return true;
}

// Lets the unique_ptr close the file on the early error return.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool WriteIndex(const std::vector<SkyStar>& stars, const IndexContents& contents, BlindIndexHeader header,
                const std::string& path, std::string& error) {
  // The target path is replaced only by the rename below, after everything has been written and
  // closed, so a failed build leaves it untouched.
  const std::string temporary = path + ".new";
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
  if (!file) {
    error = "cannot write " + temporary + ": " + std::strerror(errno);
    return false;
  }
  IndexChecksum checksum;
  // The header written first still has an unknown checksum. The same header is written again at
  // the end, once the checksum is known.
  bool written = std::fwrite(EncodeBlindHeader(header).data(), 1, kBlindHeaderBytes, file.get()) == kBlindHeaderBytes;
  std::string table;
  // Each entry is copied in memory order, which the format file's static_assert pins to
  // little-endian.
  for (std::uint32_t first : contents.cellStarts) table.append(reinterpret_cast<const char*>(&first), 4);
  checksum.Add(table.data(), table.size());
  written = written && std::fwrite(table.data(), 1, table.size(), file.get()) == table.size();
  // 28 bytes, large enough for both the 16-byte star records and the group records.
  char bytes[kBlindQuadBytes];
  // starOf is in cell order by now, so record n is the star that the table and the renumbered
  // groups call n.
  for (int star : contents.starOf) {
    const SkyStar& s = stars[star];
    EncodeIndexStar({static_cast<float>(s.direction.x), static_cast<float>(s.direction.y),
                     static_cast<float>(s.direction.z), static_cast<float>(s.mag)},
                    bytes);
    checksum.Add(bytes, kBlindStarBytes);
    written = written && std::fwrite(bytes, 1, kBlindStarBytes, file.get()) == kBlindStarBytes;
  }
  for (const IndexQuad& quad : contents.quads) {
    EncodeIndexQuad(quad, bytes);
    checksum.Add(bytes, kBlindQuadBytes);
    written = written && std::fwrite(bytes, 1, kBlindQuadBytes, file.get()) == kBlindQuadBytes;
  }
  // The checksum covers the table, stars and groups in file order; the checksum buffers partial
  // words, so chunking does not change the value Open computes.
  header.checksum = checksum.value();
  written = written && std::fseek(file.get(), 0, SEEK_SET) == 0 &&
            std::fwrite(EncodeBlindHeader(header).data(), 1, kBlindHeaderBytes, file.get()) == kBlindHeaderBytes &&
            std::fflush(file.get()) == 0;
  // Released first so the deleter does not close the file a second time. Closing runs even after a
  // failed write.
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    // On any failure the partial temporary file is deleted.
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

BlindIndexBuildOutcome BuildBlindIndex(const std::vector<SkyStar>& stars, const CatalogueIdentity& catalogue,
                                       double magnitudeLimit, const std::string& path,
                                       const WorkProgress& progress) {
  BlindIndexBuildOutcome outcome;
  IndexContents contents;
  contents.indexOf.assign(stars.size(), -1);
  // 10 − 3 + 1 = 8 levels, each taking 0.1 of the progress.
  constexpr int kLevels = kFinestIndexLevel - kCoarsestIndexLevel + 1;
  for (int level = kCoarsestIndexLevel; level <= kFinestIndexLevel; ++level) {
    const double before = kGroupShare * (level - kCoarsestIndexLevel) / kLevels;
    if (!AddLevelQuads(stars, level, contents, progress, before, kGroupShare / kLevels)) {
      outcome.stopped = true;
      return outcome;
    }
  }
  FileStarsByCell(stars, contents);
  OrderAsCodeTree(contents.quads);
  // Stopping here, before WriteIndex, leaves the existing file at the path as it was.
  if (!KeepWorking(progress, 0.9)) {
    outcome.stopped = true;
    return outcome;
  }
  BlindIndexHeader header;
  header.stars = contents.starOf.size();
  header.quads = contents.quads.size();
  header.catalogue = catalogue;
  header.magnitudeLimit = magnitudeLimit;
  if (!WriteIndex(stars, contents, header, path, outcome.error)) return outcome;
  // The result is ignored because the file is already in place.
  KeepWorking(progress, 1.0);
  outcome.ok = true;
  outcome.stars = header.stars;
  outcome.quads = header.quads;
  // The same sum that Open requires the file size to equal.
  outcome.fileBytes = kBlindHeaderBytes + StarCellTableBytes() + header.stars * kBlindStarBytes + header.quads * kBlindQuadBytes;
  return outcome;
}

}  // namespace qv

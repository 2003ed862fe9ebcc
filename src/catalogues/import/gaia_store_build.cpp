/*
 * Builds the Gaia store in three stages: every input file is read row by row into packed stars,
 * then spilled in sorted parts, then merged with the old store cell by cell. GaiaTable turns one
 * file's lines into GaiaStar values at 2016.0. Builder keeps the stars at or brighter than the
 * limit in an in-memory buffer. Each time the buffer reaches `partStars` it is sorted and written
 * out as a ScratchFile part. Merge then reads, for each cell in turn, the old store's stars, each
 * part's run for that cell and the buffer's run. It writes them to a ".new" file that is renamed
 * over the store only after a synced close, so any earlier failure leaves the old store and
 * removes the scratch files.
 */
#include "catalogues/import/gaia_store_build.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "catalogues/gaia_record.h"
#include "catalogues/gaia_store.h"
#include "catalogues/healpix_cells.h"
#include "catalogues/import/delimited_row.h"
#include "catalogues/import/source_row.h"
#include "catalogues/import/table_layout.h"
#include "core/gzip_lines.h"
#include "reduction/position_propagation.h"

namespace qv::import {

namespace {

namespace fs = std::filesystem;

// Progress is reported once per 65536 counted rows, keeping the callback cheap on files of
// millions of rows.
constexpr std::uint64_t kProgressEveryRows = 1 << 16;
constexpr unsigned kReadBufferBytes = 1 << 20;
constexpr std::size_t kWriteBufferBytes = 1 << 20;
// One astronomical unit per Julian year in km/s, for a radial velocity as radial motion.
constexpr double kAuPerYearInKmPerS = 4.740470446;

// A packed star with its cell, as the parts hold them before they are sorted.
struct CellStar {
  // HEALPix cell at kGaiaCellLevel. It is the primary sort key, so a sorted part holds each cell's
  // stars as one contiguous run.
  std::uint32_t cell;
  GaiaRecord record;
  bool operator<(const CellStar& other) const {
    // Ties on the cell fall back to the record order, so duplicate records sit side by side after
    // sorting.
    return cell != other.cell ? cell < other.cell : record < other.record;
  }
};

// Narrowed to 32 bits because cells are stored in CellStar::cell and used as indexes into
// Part::counts.
std::uint32_t CellCount() { return static_cast<std::uint32_t>(HealpixCellCount(kGaiaCellLevel)); }

struct FileCloser {
  // Lets File close its stream when it is reset or destroyed.
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool StartsWith(const std::string& text, const char* prefix) {
  // `rfind` from position 0 can only match at the start, so this is a prefix test.
  return text.rfind(prefix, 0) == 0;
}

// The input files: a directory stands for its GaiaSource_* files in the order of their names.
bool ExpandInputs(const std::vector<std::string>& inputs, std::vector<std::string>& files,
                  std::string& error) {
  for (const std::string& input : inputs) {
    std::error_code ec;
    // Anything that is not a directory, including a path that does not exist, is passed on as a
    // file; a missing file is reported later, when Build reads its size.
    if (!fs::is_directory(input, ec)) {
      files.push_back(input);
      continue;
    }
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(input, ec)) {
      const std::string name = entry.path().filename().string();
      // The same error code is shared with the iterator, so a failure on any entry also fails the
      // whole directory below.
      if (StartsWith(name, "GaiaSource_") && entry.is_regular_file(ec)) found.push_back(entry.path().string());
    }
    if (ec) {
      error = "cannot read the directory " + input + ": " + ec.message();
      return false;
    }
    if (found.empty()) {
      error = "the directory " + input + " holds no GaiaSource_* file.";
      return false;
    }
    // Sorting by full path gives a stable read order whatever order the file system lists the
    // entries in.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return true;
}

bool SameName(std::string_view a, std::string_view b) {
  // ASCII case-insensitive comparison; strings of different lengths never match.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Column of the first of `names` the header has, or -1.
int FindColumn(const std::vector<std::string>& header, std::initializer_list<const char*> names) {
  // The order of `names` takes priority over column order: the first name found anywhere in the
  // header wins.
  for (const char* name : names)
    for (std::size_t i = 0; i < header.size(); ++i)
      if (SameName(header[i], name)) return static_cast<int>(i);
  return -1;
}

bool IsNullCell(std::string_view cell) {
  // Empty cells and these exact spellings count as absent; other spellings such as "Null" do not.
  return cell.empty() || cell == "--" || cell == "null" || cell == "NULL" || cell == "nan" ||
         cell == "NaN";
}

// VizieR's line of dashes under the header.
bool IsDashLine(std::string_view text, char delimiter) {
  // The line must contain at least one dash and nothing but dashes, delimiters, spaces and tabs,
  // so ",," is rejected while "---,----" is accepted.
  bool dash = false;
  for (char c : text) {
    if (c == '-') dash = true;
    else if (c != delimiter && c != ' ' && c != '\t') return false;
  }
  return dash;
}

// The rows of one Gaia table turned into stars at 2016.0.
class GaiaTable {
 public:
  enum class Row { kNothing, kStar, kNoPosition, kNoMagnitude, kError };

  Row Feed(const std::string& text, GaiaStar& star) {
    ++lineNumber_;
    const std::size_t first = text.find_first_not_of(" \t");
    // Blank lines and '#' lines, such as the ECSV preamble, are skipped before and after the
    // header alike.
    if (first == std::string::npos || text[first] == '#') return Row::kNothing;
    // The first line that is neither blank nor a comment is taken as the header.
    if (!layout_) return Header(text);
    if (!SplitRow(text, delimiter_, cells_, scratch_)) return Fail("the quotes of a cell do not pair up.");
    // VizieR writes a line of units and a line of dashes under the header.
    if (linesSinceHeader_ < 2) {
      ++linesSinceHeader_;
      if (IsDashLine(text, delimiter_)) {
        linesSinceHeader_ = 2;
        return Row::kNothing;
      }
      // Only the first line after the header can be the units line. It is recognised by having
      // exactly the header's number of cells and "deg" in the RA column; the second line is
      // skipped only if it is dashes.
      if (linesSinceHeader_ == 1 && cells_.size() == layout_->names.size() &&
          SameName(cells_[static_cast<std::size_t>(layout_->ra)], "deg"))
        return Row::kNothing;
      // Any other line ends the look for units and dashes and is read as the first data row.
      linesSinceHeader_ = 2;
    }
    SourceStar source;
    const RowResult result = ReadSourceRow(cells_, *layout_, source);
    if (result.kind == RowResult::kError) return Fail(result.error + ".");
    if (result.kind == RowResult::kNoPosition) return Row::kNoPosition;
    // A row with a position but no G is counted, not kept, since the magnitude limit and packing
    // both need G.
    if (!source.magnitude) return Row::kNoMagnitude;
    if (!Colour(bp_, star.bp) || !Colour(rp_, star.rp)) return Row::kError;
    // Place fails only when carrying the star to 2016.0 gives a non-finite RA or Dec.
    return Place(source, star) ? Row::kStar : Fail("the star's motion gives no place at 2016.0.");
  }

  bool HasHeader() const { return layout_.has_value(); }
  const std::string& error() const { return error_; }
  std::uint64_t lineNumber() const { return lineNumber_; }

 private:
  Row Header(const std::string& text) {
    // The delimiter is chosen once, from the header, and is used for every later row of the file.
    delimiter_ = DetectDelimiter(text);
    if (!SplitRow(text, delimiter_, cells_, scratch_)) return Fail("the quotes of the header line do not pair up.");
    std::string problem;
    layout_ = RecognizeHeader(cells_, problem);
    if (!layout_) return Fail(problem);
    // The layout stays unset after a UCAC4 header so the table cannot be fed further as though it
    // had a header.
    if (layout_->source == TableSource::kVizierUcac4) {
      layout_.reset();
      return Fail("this is a UCAC4 table; the Gaia store is built from Gaia DR3 tables.");
    }
    // BP and RP are optional; a missing column leaves the index at -1, and Colour then yields no
    // value.
    bp_ = FindColumn(layout_->names, {"phot_bp_mean_mag", "BPmag"});
    rp_ = FindColumn(layout_->names, {"phot_rp_mean_mag", "RPmag"});
    return Row::kNothing;
  }

  Row Fail(const std::string& message) {
    // The message is prefixed with the 1-based number of the line being read, blank and comment
    // lines included.
    error_ = "line " + std::to_string(lineNumber_) + ": " + message;
    return Row::kError;
  }

  bool Colour(int column, std::optional<double>& value) {
    // The value is reset first so a star never keeps the colour of the previous row.
    value.reset();
    if (column < 0) return true;
    const std::string_view cell = cells_[static_cast<std::size_t>(column)];
    if (IsNullCell(cell)) return true;
    double number = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), number);
    // The whole cell must parse and the result must be finite, so "12.3x" or "inf" fails the row
    // and hence the file.
    if (ec != std::errc() || end != cell.data() + cell.size() || !std::isfinite(number)) {
      Fail("column " + layout_->names[static_cast<std::size_t>(column)] + ": \"" + std::string(cell) +
           "\" is not a number.");
      return false;
    }
    value = number;
    return true;
  }

  // The place at 2016.0: as given, or carried there from the table's epoch.
  static bool Place(const SourceStar& source, GaiaStar& star) {
    star.ra = source.ra;
    star.dec = source.dec;
    star.parallax = source.parallax;
    star.g = *source.magnitude;
    // Motion needs both components; with either missing the star keeps its given place and no
    // motion.
    star.hasMotion = source.pmra && source.pmdec;
    if (!star.hasMotion) return true;
    star.pmra = *source.pmra;
    star.pmdec = *source.pmdec;
    // Rows already at 2016.0 are used exactly as given, with no propagation.
    if (source.epoch == kGaiaEpoch) return true;
    const Real6 given = {source.ra, source.dec, source.parallax, *source.pmra, *source.pmdec,
                         source.radialVelocity * source.parallax / kAuPerYearInKmPerS};
    const Real6 at2016 = PosProp(source.epoch, given, kGaiaEpoch);
    if (!std::isfinite(at2016[0]) || !std::isfinite(at2016[1])) return false;
    star.ra = at2016[0];
    star.dec = at2016[1];
    star.pmra = at2016[3];
    star.pmdec = at2016[4];
    return true;
  }

  std::optional<TableLayout> layout_;
  char delimiter_ = ',';
  int bp_ = -1, rp_ = -1;
  int linesSinceHeader_ = 0;
  std::uint64_t lineNumber_ = 0;
  std::vector<std::string_view> cells_;
  std::string scratch_;
  std::string error_;
};

// A file of the build that is removed unless it is kept.
class ScratchFile {
 public:
  explicit ScratchFile(std::string path) : path_(std::move(path)) {}
  ~ScratchFile() {
    file_.reset();
    if (!kept_) std::remove(path_.c_str());
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  bool Create(const char* mode) {
    // Opening reuses the path, so an older file of the same name is truncated.
    file_.reset(std::fopen(path_.c_str(), mode));
    if (file_) std::setvbuf(file_.get(), nullptr, _IOFBF, kWriteBufferBytes);
    return file_ != nullptr;
  }
  std::FILE* get() const { return file_.get(); }
  const std::string& path() const { return path_; }
  // Closes the file, synced to the disc; false when anything written did not get there.
  bool CloseSynced() {
    // The flush is checked, then the stream's error flag, then fsync, so a write that failed
    // earlier without being checked is still caught here.
    bool ok = std::fflush(file_.get()) == 0 && std::ferror(file_.get()) == 0 &&
              ::fsync(fileno(file_.get())) == 0;
    // fclose runs whatever the checks gave, and the release stops the destructor from closing the
    // file again.
    ok = std::fclose(file_.release()) == 0 && ok;
    return ok;
  }
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  File file_;
  bool kept_ = false;
};

// A part of the stars read, sorted by cell, on disc: its file and the stars of each cell.
struct Part {
  std::unique_ptr<ScratchFile> file;
  // Stars per cell in this part, in cell order. Merge reads exactly this many records per cell
  // from the part's current position.
  std::vector<std::uint32_t> counts;
};

class Builder {
 public:
  // Both arguments are held by reference and must outlive the Builder.
  Builder(const GaiaBuildOptions& options, const std::function<void(double)>& progress)
      : options_(options), progress_(progress) {}

  GaiaBuildOutcome Run() {
    GaiaBuildOutcome outcome;
    outcome.ok = Build(outcome.error);
    // The summary is returned even after a failure, with the counts reached up to that point.
    outcome.summary = summary_;
    return outcome;
  }

 private:
  bool Build(std::string& error) {
    storePath_ = (fs::path(options_.storeDirectory) / kGaiaStoreFile).string();
    summary_.storePath = storePath_;
    std::vector<std::string> files;
    // The old store is opened before any input is read, so a magnitude-limit mismatch fails before
    // any work is done.
    if (!ExpandInputs(options_.inputs, files, error) || !OpenOldStore(error)) return false;
    std::uint64_t totalBytes = 0;
    for (const std::string& file : files) {
      std::error_code ec;
      const std::uintmax_t size = fs::file_size(file, ec);
      if (ec) {
        error = "cannot open " + file + ": " + ec.message();
        return false;
      }
      totalBytes += size;
    }
    // Kept at least 1 so the progress fraction never divides by zero when every input is empty.
    totalBytes_ = std::max<std::uint64_t>(totalBytes, 1);
    for (const std::string& file : files) {
      const GaiaSourceFile source{static_cast<std::uint64_t>(fs::file_size(file)),
                                  fs::path(file).filename().string()};
      // A file is identified by name and size. Files the old store lists are skipped, and so is a
      // file given twice, since each read file joins `sources_`.
      if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) {
        ++summary_.filesAlreadyStored;
        // Skipped files still advance the progress share.
        doneBytes_ += source.bytes;
        continue;
      }
      if (!ReadFile(file, error)) return false;
      sources_.push_back(source);
      doneBytes_ += source.bytes;
      ++summary_.filesRead;
    }
    // The bar is shown full before the merge, which reports no progress of its own.
    if (progress_) progress_(1.0);
    return Merge(error);
  }

  bool OpenOldStore(std::string& error) {
    std::error_code ec;
    if (!options_.fresh && fs::exists(storePath_, ec)) {
      old_ = GaiaStoreFile::Open(storePath_, error);
      // When Open fails, its own error message is kept and the --new hint is appended.
      if (!old_ || !old_->Sources(sources_)) {
        if (old_) error = storePath_ + " is damaged: its list of source files cannot be read.";
        error += " Build it anew with --new.";
        return false;
      }
      const double limit = old_->header().magnitudeLimit;
      // An extension must use the store's exact limit; if no limit is given, the store's limit is
      // taken.
      if (options_.magnitudeLimit && *options_.magnitudeLimit != limit) {
        error = storePath_ + " holds the stars to G " + FormatLimit(limit) +
                "; extending it to another limit would leave it uneven. Build it anew with --new.";
        return false;
      }
      summary_.magnitudeLimit = limit;
      // Starting from the old store's largest motion means an extension can only raise this value.
      largestMotion_ = old_->header().largestMotion;
      return true;
    }
    summary_.magnitudeLimit = options_.magnitudeLimit.value_or(kDefaultGaiaLimit);
    return true;
  }

  static std::string FormatLimit(double limit) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", limit);
    return text;
  }

  bool ReadFile(const std::string& path, std::string& error) {
    GzipLines lines(path, kReadBufferBytes);
    if (!lines.opened()) {
      error = "cannot open " + path + ": " + std::strerror(errno);
      return false;
    }
    GaiaTable table;
    std::string line;
    GaiaStar star;
    while (lines.Next(line)) {
      switch (table.Feed(line, star)) {
        case GaiaTable::Row::kNothing:
          continue;
        case GaiaTable::Row::kError:
          // A file cut short ends in part of a row: say what the real fault is.
          error = lines.Error().empty() ? path + ", " + table.error() + " Nothing was written."
                                        : CutShort(path, lines.Error());
          return false;
        case GaiaTable::Row::kNoPosition:
          ++summary_.noPosition;
          break;
        case GaiaTable::Row::kNoMagnitude:
          ++summary_.noMagnitude;
          break;
        case GaiaTable::Row::kStar:
          if (!Keep(star, error)) return false;
          break;
      }
      // Counted rows are those giving a star, a missing position or a missing G; skipped lines
      // never reach here.
      if (++summary_.rows % kProgressEveryRows == 0 && progress_)
        progress_(static_cast<double>(doneBytes_ + lines.Offset()) / static_cast<double>(totalBytes_));
    }
    if (!lines.Error().empty()) {
      error = CutShort(path, lines.Error());
      return false;
    }
    // A file made only of blank and comment lines reaches here without a header and fails.
    if (!table.HasHeader()) {
      error = path + " holds no table: no header line was found. Nothing was written.";
      return false;
    }
    return true;
  }

  static std::string CutShort(const std::string& path, const std::string& zlibError) {
    return path + ": " + zlibError + " (the file is damaged or cut short). Nothing was written.";
  }

  bool Keep(const GaiaStar& star, std::string& error) {
    // The limit is inclusive: with a limit of 18, a star of G 18.0 is kept.
    if (star.g > summary_.magnitudeLimit) {
      ++summary_.fainter;
      return true;
    }
    const std::int64_t cell = HealpixCell(kGaiaCellLevel, DirectionOf(star.ra, star.dec));
    CellStar packed{static_cast<std::uint32_t>(cell), {}};
    // Any packing outcome other than kStored is counted as motionTooLarge and the star is dropped.
    if (PackGaiaStar(star, cell, packed.record) != GaiaPacking::kStored) {
      ++summary_.motionTooLarge;
      return true;
    }
    // Total proper motion: for example, pmra 3 and pmdec 4 give 5.
    if (star.hasMotion) largestMotion_ = std::max(largestMotion_, std::hypot(star.pmra, star.pmdec));
    buffer_.push_back(packed);
    // Spilling at `partStars` stars bounds memory use; at the default, each part holds 8,000,000
    // stars.
    if (buffer_.size() >= options_.partStars) return SpillPart(error);
    return true;
  }

  // Sorts the stars in memory and writes them to disc as a part.
  bool SpillPart(std::string& error) {
    std::sort(buffer_.begin(), buffer_.end());
    // Parts are named ".part1", ".part2" and so on beside the store, and are removed when the
    // Builder ends.
    Part part{std::make_unique<ScratchFile>(storePath_ + ".part" + std::to_string(parts_.size() + 1)),
              std::vector<std::uint32_t>(CellCount(), 0)};
    // Opened for update so Merge can read the part back without reopening it.
    if (!part.file->Create("w+b")) {
      error = "cannot create " + part.file->path() + ": " + std::strerror(errno);
      return false;
    }
    for (const CellStar& star : buffer_) {
      ++part.counts[star.cell];
      std::fwrite(star.record.data(), 1, star.record.size(), part.file->get());
    }
    if (std::fflush(part.file->get()) != 0 || std::ferror(part.file->get()) != 0) {
      error = "cannot write " + part.file->path() + " (is the disc full?).";
      return false;
    }
    // Rewound so Merge can read the part from the start, one cell's run at a time, in increasing
    // cell order.
    std::rewind(part.file->get());
    parts_.push_back(std::move(part));
    buffer_.clear();
    return true;
  }

  // Writes the new store: for each cell the stars of the old store, of the parts on disc and
  // of those in memory, sorted and each once.
  bool Merge(std::string& error) {
    // The remaining in-memory stars are sorted so each cell's run can be taken from the front with
    // `next`.
    std::sort(buffer_.begin(), buffer_.end());
    ScratchFile out(storePath_ + ".new");
    if (!out.Create("wb")) {
      error = "cannot create " + out.path() + ": " + std::strerror(errno);
      return false;
    }
    const std::string sourceList = EncodeGaiaSources(sources_);
    // Per cell, the number of stars written before it, plus a final entry holding the total, so
    // cell c spans index[c] to index[c+1].
    std::vector<std::uint64_t> index(CellCount() + 1, 0);
    // The header and index are not known until every cell is written, so the records start after
    // the space reserved for them.
    std::fseek(out.get(), static_cast<long>(kGaiaHeaderBytes + GaiaIndexBytes()), SEEK_SET);
    std::vector<GaiaRecord> cellStars, oldStars;
    std::size_t next = 0;  // first star in memory not yet written
    std::uint64_t written = 0;
    for (std::uint32_t cell = 0; cell < CellCount(); ++cell) {
      index[cell] = written;
      cellStars.clear();
      if (old_) {
        // Cells are read in increasing order, matching the store's own layout.
        if (!old_->ReadCell(cell, oldStars)) {
          error = storePath_ + " is damaged: the index of cell " + std::to_string(cell) +
                  " points beyond its stars. Build it anew with --new.";
          return false;
        }
        cellStars.insert(cellStars.end(), oldStars.begin(), oldStars.end());
      }
      const std::size_t before = cellStars.size();
      for (Part& part : parts_) {
        if (part.counts[cell] == 0) continue;
        const std::size_t have = cellStars.size();
        cellStars.resize(have + part.counts[cell]);
        // Because every part is sorted by cell and cells are visited in order, this read continues
        // exactly where the previous cell's read stopped.
        if (std::fread(cellStars.data() + have, kGaiaRecordBytes, part.counts[cell], part.file->get()) !=
            part.counts[cell]) {
          error = "cannot read back " + part.file->path() + ".";
          return false;
        }
      }
      for (; next < buffer_.size() && buffer_[next].cell == cell; ++next)
        cellStars.push_back(buffer_[next].record);
      const std::size_t read = cellStars.size() - before;
      std::sort(cellStars.begin(), cellStars.end());
      cellStars.erase(std::unique(cellStars.begin(), cellStars.end()), cellStars.end());
      // With 3 old stars, 5 new reads and 6 after removing duplicates, repeated grows by 3+5-6 = 2
      // and added by 6-3 = 3.
      summary_.repeated += before + read - cellStars.size();
      summary_.added += cellStars.size() - std::min(before, cellStars.size());
      if (cellStars.empty()) continue;  // an empty vector's data() may be null, which fwrite must not get
      ++summary_.cellsUsed;
      std::fwrite(cellStars.data(), kGaiaRecordBytes, cellStars.size(), out.get());
      written += cellStars.size();
    }
    index[CellCount()] = written;
    // The list of source files follows the records, so the next extension can skip those files.
    std::fwrite(sourceList.data(), 1, sourceList.size(), out.get());

    GaiaStoreHeader header;
    header.stars = written;
    header.magnitudeLimit = summary_.magnitudeLimit;
    header.largestMotion = largestMotion_;
    header.sourceListBytes = sourceList.size();
    const std::string headerBytes = EncodeGaiaHeader(header);
    // The header goes at the start of the file, written last because only now are the star count
    // and source-list size known.
    std::rewind(out.get());
    std::fwrite(headerBytes.data(), 1, headerBytes.size(), out.get());
    std::fwrite(index.data(), sizeof index[0], index.size(), out.get());
    if (!out.CloseSynced()) {
      error = "cannot write " + out.path() + " (is the disc full?). The old store is kept.";
      return false;
    }
    // The rename happens only after a synced close, so the store path never holds a partly written
    // file.
    if (std::rename(out.path().c_str(), storePath_.c_str()) != 0) {
      error = "cannot rename " + out.path() + " to " + storePath_ + ": " + std::strerror(errno);
      return false;
    }
    // Keep is called only after the rename succeeds; on any earlier return the destructor removes
    // the ".new" file.
    out.Keep();
    summary_.storeStars = written;
    // The file layout is header, then the index, then the records, then the source list.
    summary_.storeBytes = kGaiaHeaderBytes + GaiaIndexBytes() + written * kGaiaRecordBytes + sourceList.size();
    return true;
  }

  const GaiaBuildOptions& options_;
  const std::function<void(double)>& progress_;
  std::string storePath_;
  std::unique_ptr<GaiaStoreFile> old_;
  std::vector<GaiaSourceFile> sources_;
  std::vector<CellStar> buffer_;
  std::vector<Part> parts_;
  double largestMotion_ = 0;
  std::uint64_t totalBytes_ = 1, doneBytes_ = 0;
  GaiaBuildSummary summary_;
};

}  // namespace

GaiaBuildOutcome BuildGaiaStore(const GaiaBuildOptions& options,
                                const std::function<void(double)>& progress) {
  // The Builder is a temporary, so the references it holds to `options` and `progress` are valid
  // for the whole build.
  return Builder(options, progress).Run();
}

}  // namespace qv::import

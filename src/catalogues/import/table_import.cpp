/*
 * Converts a table, fed one line at a time, into lines of the text catalogue. Feed lets the first
 * non-blank line decide the format. A foreign format is refused. A VOTable is handed to a
 * VotableScanner, whose events More drains. Otherwise the text is delimited: comments before the
 * header may set ECSV's delimiter, the header is recognised into layout_, and rows follow. Rows
 * from either path reach Cells, which reads each one, filters it by the options and gives back the
 * catalogue line and key. The caller feeds every line, calls More after each successful Feed until
 * it gives kNothing, and calls Finish at the end.
 */
#include "catalogues/import/table_import.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "catalogues/angular_distance.h"
#include "catalogues/import/catalogue_line_writer.h"
#include "catalogues/import/catalogue_place.h"
#include "catalogues/import/delimited_row.h"

namespace qv::import {

namespace {

// A UTF-8 byte order mark, dropped from the first line only so the format tests and the header's
// first name see the text as written.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlankLine(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

bool IsComment(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  return first != std::string_view::npos && text[first] == '#';
}

// VizieR's line of dashes under the header and the units.
bool IsDashLine(std::string_view text, char delimiter) {
  // Example with ',' as delimiter: "----,---" is a dash line, ",," is not because it has no dash,
  // and "-1.5,2" is not because it has a digit.
  bool dash = false;
  for (char c : text) {
    if (c == '-') {
      dash = true;
    } else if (c != delimiter && c != ' ' && c != '\t') {
      return false;
    }
  }
  return dash;
}

// OR with 0x20 folds ASCII capitals to lower case, so deg, DEG and Deg all count as the unit of
// the ra column.
bool IsDegreeUnit(std::string_view cell) {
  return cell.size() == 3 && (cell[0] | 0x20) == 'd' && (cell[1] | 0x20) == 'e' &&
         (cell[2] | 0x20) == 'g';
}

// UCAC4's "zzz-nnnnnn" as one number, zone times a million plus the running number.
std::uint64_t Ucac4Key(std::string_view number) {
  // Example: "001-000123" gives zone 1 and running number 123, so the key 1000123. The key is
  // built only after Ucac4Designation has accepted the cell.
  std::uint64_t zone = 0, running = 0;
  const std::size_t dash = number.find('-');
  std::from_chars(number.data(), number.data() + dash, zone);
  std::from_chars(number.data() + dash + 1, number.data() + number.size(), running);
  return zone * 1000000 + running;
}

// The formats a table may come in that this import does not read, known by their first
// bytes, and what to do instead.
std::optional<std::string> ForeignFormat(std::string_view start) {
  // Only the first non-blank line is tested, so each signature must open the file, with nothing
  // before it but blank lines.
  constexpr const char* kSaveAs = " Save the table as CSV, ECSV or VOTable (TABLEDATA).";
  if (start.substr(0, 9) == "SIMPLE  =") return std::string("A FITS file is not read.") + kSaveAs;
  if (start.substr(0, 2) == "\x1f\x8b") return std::string("A gzipped file is not read: unpack it first (gunzip).");
  if (start.substr(0, 4) == "PAR1") return std::string("A Parquet file is not read.") + kSaveAs;
  if (start.substr(0, 4) == "\x89HDF") return std::string("An HDF5 file is not read.") + kSaveAs;
  return std::nullopt;
}

// A first non-blank character '<' is taken as a VOTable, once the foreign formats have been ruled
// out.
bool IsXml(std::string_view start) {
  const std::size_t first = start.find_first_not_of(" \t");
  return first != std::string_view::npos && start[first] == '<';
}

// ECSV's delimiter line "# delimiter: ','" (the value may be quoted either way); 0 when the
// line is another one.
char EcsvDelimiter(std::string_view text) {
  // Example: in "# delimiter: ','" the text after the key is " ','". The blank is dropped, the
  // quote is met and the character after it, ',', is returned. An unquoted "# delimiter: ;" gives
  // ';'.
  const std::size_t key = text.find("delimiter:");
  if (key == std::string_view::npos) return 0;
  std::string_view value = text.substr(key + 10);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\'' || value.front() == '"')) {
    if (value.front() != ' ') return value.size() > 1 ? value[1] : 0;
    value.remove_prefix(1);
  }
  return value.empty() ? 0 : value.front();
}

}  // namespace

TableImport::LineResult TableImport::Feed(std::string_view text, std::string& line,
                                          std::uint64_t& key) {
  ++lineNumber_;
  // Only the first line may start with the byte order mark.
  if (lineNumber_ == 1 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  // Once the file is a VOTable, every later line goes to the scanner with its line end restored.
  // Stars then come only from the More calls that follow each Feed.
  if (votable_) {
    votable_->Add(text);
    votable_->Add("\n");
    return More(line, key);
  }
  if (!sawContent_ && !IsBlankLine(text)) {
    sawContent_ = true;
    // The first non-blank line alone decides the format; later lines are never checked for
    // signatures.
    if (const std::optional<std::string> foreign = ForeignFormat(text)) return Fail(*foreign);
    if (IsXml(text)) {
      // The re-entry finds votable_ set and hands this same line to the scanner.
      votable_.emplace();
      return Feed(text, line, key);
    }
  }
  if (IsBlankLine(text)) return LineResult::kNothing;
  if (IsComment(text)) {
    // Comments after the header are skipped unread, so an ECSV delimiter line counts only before
    // the header.
    if (!layout_) HeaderComment(text);
    return LineResult::kNothing;
  }
  if (!layout_) return Header(text);
  return Row(text, line, key);
}

void TableImport::HeaderComment(std::string_view text) {
  // Only a line that begins exactly with "# %ECSV", with no leading blank, marks ECSV; until then,
  // delimiter lines are ignored.
  if (!ecsv_ && text.substr(0, 7) == "# %ECSV") {
    // ECSV separates with a blank unless its header says otherwise.
    ecsv_ = true;
    delimiter_ = ' ';
    return;
  }
  if (ecsv_) {
    if (const char delimiter = EcsvDelimiter(text)) delimiter_ = delimiter;
  }
}

TableImport::LineResult TableImport::More(std::string& line, std::uint64_t& key) {
  if (!votable_) return LineResult::kNothing;
  // Draws events until the scanner needs more text or the table ends, returning early on a star or
  // an error. The next More call resumes from the scanner's state, so several rows on one line
  // come out one per call.
  for (;;) {
    switch (votable_->Next()) {
      case VotableScanner::Event::kMore:
      case VotableScanner::Event::kEnd:
        return LineResult::kNothing;
      case VotableScanner::Event::kError:
        return Fail(votable_->error());
      case VotableScanner::Event::kFields: {
        cells_.assign(votable_->fields().begin(), votable_->fields().end());
        const LineResult header = Recognize();
        if (header == LineResult::kError) return header;
        // A VOTable has no lines of units and dashes.
        linesSinceHeader_ = 2;
        break;
      }
      case VotableScanner::Event::kRow: {
        if (!layout_) return Fail("The VOTable's rows come before its FIELDs.");
        votableCells_.assign(votable_->cells().begin(), votable_->cells().end());
        const LineResult row = Cells(votableCells_, line, key);
        // A skipped row gives kNothing and the loop goes on to the next event; a star or an error
        // goes back to the caller.
        if (row != LineResult::kNothing) return row;
        break;
      }
    }
  }
}

bool TableImport::Finish() {
  if (layout_) return true;
  // Once a layout exists the file held a table, even if it wrote no star. A VOTable without FIELDs
  // reports the scanner's own reason.
  error_ = votable_ ? votable_->FinishError() : "The file holds no table: no header line was found.";
  return false;
}

TableImport::LineResult TableImport::Fail(const std::string& message) {
  error_ = "Line " + std::to_string(lineNumber_) + ": " + message;
  return LineResult::kError;
}

TableImport::LineResult TableImport::FailRow(const std::string& message) {
  // summary_.rows is raised in Cells before the row is read, so it is the 1-based number of the
  // failing row among the data rows, with units and dash lines not counted.
  error_ = "Line " + std::to_string(lineNumber_) + " (row " + std::to_string(summary_.rows) +
           " of the table), " + message;
  return LineResult::kError;
}

TableImport::LineResult TableImport::Header(std::string_view text) {
  // ECSV keeps the delimiter its comments set; any other file has it guessed from the header line,
  // and every row is split with that one.
  if (!ecsv_) delimiter_ = DetectDelimiter(text);
  if (!SplitRow(text, delimiter_, cells_, scratch_)) {
    return Fail("the quotes of the header line do not pair up.");
  }
  return Recognize();
}

TableImport::LineResult TableImport::Recognize() {
  std::string problem;
  layout_ = RecognizeHeader(cells_, problem);
  if (!layout_) return Fail(problem);
  WarnOfRepeatedNames();
  return LineResult::kNothing;
}

void TableImport::WarnOfRepeatedNames() {
  const std::vector<std::string>& names = layout_->names;
  // With names ra, x, RA, ra, the third and fourth columns each get a warning naming column 1,
  // because the inner loop stops at the first match.
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (!SameColumnName(names[i], names[j])) continue;
      summary_.warnings.push_back("The column " + names[i] + " is named twice: the first of them (column " +
                                  std::to_string(j + 1) + ") was read.");
      break;
    }
  }
}

bool TableImport::Designation(const SourceStar& star, std::string& designation,
                              std::uint64_t& key) {
  const std::string& column = layout_->names[layout_->id];
  // A UCAC4 identifier must have the zone-dash form; every other table's identifier must be a Gaia
  // source_id.
  if (layout_->source == TableSource::kVizierUcac4) {
    const std::optional<std::string> name = Ucac4Designation(star.id);
    if (!name) {
      FailRow("column " + column + ": \"" + std::string(star.id) +
              "\" is not a UCAC4 number zzz-nnnnnn.");
      return false;
    }
    designation = *name;
    key = Ucac4Key(star.id);
    return true;
  }
  std::uint64_t sourceId = 0;
  // The whole cell must be the digits of an unsigned 64-bit number; a sign, a blank, trailing
  // text, an overflow or 0 is refused.
  const auto [end, ec] = std::from_chars(star.id.data(), star.id.data() + star.id.size(), sourceId);
  if (star.id.empty() || ec != std::errc() || end != star.id.data() + star.id.size() ||
      sourceId == 0) {
    FailRow("column " + column + ": \"" + std::string(star.id) + "\" is not a Gaia source_id.");
    return false;
  }
  designation = GaiaDesignation(sourceId);
  key = sourceId;
  return true;
}

TableImport::LineResult TableImport::Row(std::string_view text, std::string& line,
                                         std::uint64_t& key) {
  if (!SplitRow(text, delimiter_, cells_, scratch_)) {
    return Fail("the quotes of a cell do not pair up.");
  }
  // VizieR writes a line of units and a line of dashes under the header.
  if (linesSinceHeader_ < 2) {
    ++linesSinceHeader_;
    if (IsDashLine(text, delimiter_)) {
      linesSinceHeader_ = 2;
      return LineResult::kNothing;
    }
    if (linesSinceHeader_ == 1 && cells_.size() == layout_->names.size() &&
        IsDegreeUnit(cells_[layout_->ra])) {
      return LineResult::kNothing;
    }
    linesSinceHeader_ = 2;
  }
  return Cells(cells_, line, key);
}

TableImport::LineResult TableImport::Cells(const std::vector<std::string_view>& cells, std::string& line,
                                           std::uint64_t& key) {
  // Counted before the checks, so a data row that does not fail is counted in written or in
  // exactly one of noPosition, noMagnitude, fainter and outsideField.
  ++summary_.rows;
  SourceStar star;
  const RowResult result = ReadSourceRow(cells, *layout_, star);
  if (result.kind == RowResult::kError) return FailRow(result.error + ".");
  if (result.kind == RowResult::kNoPosition) {
    ++summary_.noPosition;
    return LineResult::kNothing;
  }
  // star.magnitude already holds the fallback magnitude where the main one was empty, so a row is
  // skipped here only when both are empty.
  if (!star.magnitude) {
    ++summary_.noMagnitude;
    return LineResult::kNothing;
  }
  // Example: with a limit of 12, a star of 12.5 is skipped and a star of 12.0 is kept.
  if (options_.magnitudeLimit && *star.magnitude > *options_.magnitudeLimit) {
    ++summary_.fainter;
    return LineResult::kNothing;
  }
  // The designation is built only for stars that passed the filters; a bad identifier stops the
  // whole import.
  if (!Designation(star, designation_, key)) return LineResult::kError;
  const std::optional<CataloguePlace> place = CarryToJ2000(star);
  if (!place) return FailRow("the star's motion gives no place at 2000.0.");
  if (options_.field) {
    const ImportOptions::Field& field = *options_.field;
    // Both places are passed in hours (degrees / 15), and the radius is turned into radians for
    // the comparison; a radius of 0.5 degrees becomes 0.00873. The test uses the place at 2000.0,
    // not the table's epoch place.
    const double distance =
        AngularDistance(place->ra / 15.0, place->dec, field.ra / 15.0, field.dec);
    if (distance > field.radius * std::numbers::pi / 180.0) {
      ++summary_.outsideField;
      return LineResult::kNothing;
    }
  }
  // A star whose motion does not fit is still written, in the short form, and counted apart.
  lastForm_ = !place->hasMotion      ? Form::kNoMotion
              : !MotionFits(*place) ? Form::kMotionOutOfRange
                                    : Form::kLong;
  if (lastForm_ == Form::kNoMotion) ++summary_.withoutMotion;
  if (lastForm_ == Form::kMotionOutOfRange) ++summary_.motionOutOfRange;
  // Clipping is only flagged and counted here; the magnitude passed on below is the value read.
  lastClipped_ = !(std::fabs(*star.magnitude) <= kLargestCatalogueValue);
  if (lastClipped_) ++summary_.clippedMagnitude;
  ++summary_.written;
  // Emptied first so that text left from an earlier star does not stay in front of the new line.
  line.clear();
  AppendCatalogueLine(line, designation_, *place, *star.magnitude);
  return LineResult::kStar;
}

}  // namespace qv::import

#include "catalogues/import/table_import.h"

#include <charconv>
#include <numbers>

#include "catalogues/angular_distance.h"
#include "catalogues/import/catalogue_line_writer.h"
#include "catalogues/import/catalogue_place.h"
#include "catalogues/import/delimited_row.h"

namespace qv::import {

namespace {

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

bool IsDegreeUnit(std::string_view cell) {
  return cell.size() == 3 && (cell[0] | 0x20) == 'd' && (cell[1] | 0x20) == 'e' &&
         (cell[2] | 0x20) == 'g';
}

// UCAC4's "zzz-nnnnnn" as one number, zone times a million plus the running number.
std::uint64_t Ucac4Key(std::string_view number) {
  std::uint64_t zone = 0, running = 0;
  const std::size_t dash = number.find('-');
  std::from_chars(number.data(), number.data() + dash, zone);
  std::from_chars(number.data() + dash + 1, number.data() + number.size(), running);
  return zone * 1000000 + running;
}

}  // namespace

TableImport::LineResult TableImport::Feed(std::string_view text, std::string& line,
                                          std::uint64_t& key) {
  ++lineNumber_;
  if (lineNumber_ == 1 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  if (IsBlankLine(text) || IsComment(text)) return LineResult::kNothing;
  if (!layout_) return Header(text);
  return Row(text, line, key);
}

bool TableImport::Finish() {
  if (layout_) return true;
  error_ = "The file holds no table: no header line was found.";
  return false;
}

TableImport::LineResult TableImport::Fail(const std::string& message) {
  error_ = "Line " + std::to_string(lineNumber_) + ": " + message;
  return LineResult::kError;
}

TableImport::LineResult TableImport::FailRow(const std::string& message) {
  error_ = "Line " + std::to_string(lineNumber_) + " (row " + std::to_string(summary_.rows) +
           " of the table), " + message;
  return LineResult::kError;
}

TableImport::LineResult TableImport::Header(std::string_view text) {
  delimiter_ = DetectDelimiter(text);
  if (!SplitRow(text, delimiter_, cells_, scratch_)) {
    return Fail("the quotes of the header line do not pair up.");
  }
  std::string problem;
  layout_ = RecognizeHeader(cells_, problem);
  if (!layout_) return Fail(problem);
  return LineResult::kNothing;
}

bool TableImport::Designation(const SourceStar& star, std::string& designation,
                              std::uint64_t& key) {
  const std::string& column = layout_->names[layout_->id];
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

  ++summary_.rows;
  SourceStar star;
  const RowResult result = ReadSourceRow(cells_, *layout_, star);
  if (result.kind == RowResult::kError) return FailRow(result.error + ".");
  if (result.kind == RowResult::kNoPosition) {
    ++summary_.noPosition;
    return LineResult::kNothing;
  }
  if (!star.magnitude) {
    ++summary_.noMagnitude;
    return LineResult::kNothing;
  }
  if (options_.magnitudeLimit && *star.magnitude > *options_.magnitudeLimit) {
    ++summary_.fainter;
    return LineResult::kNothing;
  }
  if (!Designation(star, designation_, key)) return LineResult::kError;
  const std::optional<CataloguePlace> place = CarryToJ2000(star);
  if (!place) return FailRow("the star's motion gives no place at 2000.0.");
  if (options_.field) {
    const ImportOptions::Field& field = *options_.field;
    const double distance =
        AngularDistance(place->ra / 15.0, place->dec, field.ra / 15.0, field.dec);
    if (distance > field.radius * std::numbers::pi / 180.0) {
      ++summary_.outsideField;
      return LineResult::kNothing;
    }
  }
  lastForm_ = !place->hasMotion      ? Form::kNoMotion
              : !MotionFits(*place) ? Form::kMotionOutOfRange
                                    : Form::kLong;
  if (lastForm_ == Form::kNoMotion) ++summary_.withoutMotion;
  if (lastForm_ == Form::kMotionOutOfRange) ++summary_.motionOutOfRange;
  ++summary_.written;
  line.clear();
  AppendCatalogueLine(line, designation_, *place, *star.magnitude);
  return LineResult::kStar;
}

}  // namespace qv::import

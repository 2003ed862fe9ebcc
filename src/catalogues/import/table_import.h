// The conversion of a table, line by line: the lines before the header (comments), the
// header, VizieR's lines of units and dashes, and the rows, each turned into a line of the
// text catalogue or counted as skipped. It holds nothing of the rows it has seen, so a table
// of any length streams through it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/import/source_row.h"
#include "catalogues/import/table_layout.h"

namespace qv::import {

struct ImportOptions {
  std::optional<double> magnitudeLimit;  // stars fainter than this are left out
  struct Field {
    double ra = 0.0;      // centre, degrees
    double dec = 0.0;     // centre, degrees
    double radius = 0.0;  // degrees
  };
  std::optional<Field> field;  // stars outside it (at 2000.0) are left out
};

struct ImportSummary {
  std::uint64_t rows = 0;                  // data rows read
  std::uint64_t written = 0;               // stars written, in both forms
  std::uint64_t withoutMotion = 0;         // written in the short form: no proper motion given
  std::uint64_t motionOutOfRange = 0;      // written in the short form: motion beyond -20..20
  std::uint64_t noPosition = 0;            // skipped: empty position
  std::uint64_t noMagnitude = 0;           // skipped: empty magnitude
  std::uint64_t fainter = 0;               // skipped: fainter than the limit
  std::uint64_t outsideField = 0;          // skipped: outside the field
  std::uint64_t repeated = 0;              // skipped: designation already written
};

class TableImport {
 public:
  // How the last star was written.
  enum class Form : std::uint8_t {
    kLong,              // with proper motions
    kNoMotion,          // short form: the table gives no proper motion
    kMotionOutOfRange,  // short form: the motion lies beyond -20..20 of the catalogue's units
  };

  enum class LineResult {
    kNothing,  // a comment, the header, a skipped row: nothing to write
    kStar,     // `line` holds the catalogue line (without line end), `key` the star's identity
               // (its source_id, or its UCAC4 number as zone * 1000000 + running number)
    kError,    // the table cannot be converted; error() says why, naming line and column
  };

  explicit TableImport(const ImportOptions& options) : options_(options) {}

  // The next line of the file, without its line end.
  LineResult Feed(std::string_view text, std::string& line, std::uint64_t& key);
  // After the last line: false (with error()) when the file held no table.
  bool Finish();

  const ImportSummary& summary() const { return summary_; }
  const std::string& error() const { return error_; }
  Form lastForm() const { return lastForm_; }

 private:
  LineResult Header(std::string_view text);
  LineResult Row(std::string_view text, std::string& line, std::uint64_t& key);
  LineResult Fail(const std::string& message);
  // The same for a data row, with its number among the rows.
  LineResult FailRow(const std::string& message);
  bool Designation(const SourceStar& star, std::string& designation, std::uint64_t& key);

  ImportOptions options_;
  ImportSummary summary_;
  std::optional<TableLayout> layout_;
  char delimiter_ = ',';
  std::uint64_t lineNumber_ = 0;
  int linesSinceHeader_ = 0;
  std::vector<std::string_view> cells_;
  std::string scratch_;
  std::string designation_;
  std::string error_;
  Form lastForm_ = Form::kLong;
};

}  // namespace qv::import

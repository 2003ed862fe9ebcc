// The conversion of a table, line by line: the lines before the header (comments, ECSV's
// header of which it reads the delimiter), the header, VizieR's lines of units and dashes, and
// the rows, each turned into a line of the text catalogue or counted as skipped. A VOTable
// streams through the same way, its FIELDs taken as the header and the rows of its TABLEDATA
// as rows. Files of a format it does not read (FITS, gzip, Parquet, HDF5, a binary VOTable)
// are refused with their format named. It holds nothing of the rows it has seen, so a table
// of any length streams through it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/import/source_row.h"
#include "catalogues/import/table_layout.h"
#include "catalogues/import/votable_scanner.h"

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
  std::uint64_t clippedMagnitude = 0;      // written with the magnitude clipped to -20..20
  std::uint64_t repeated = 0;              // skipped: designation already written
  std::uint64_t repeatedElsewhere = 0;     //   of them at another place than the first time
  std::vector<std::string> warnings;       // oddities of the table that did not stop it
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
  // More stars of the line fed last (a VOTable may hold many rows on one line): call until it
  // gives kNothing, after each Feed that gave no error.
  LineResult More(std::string& line, std::uint64_t& key);
  // After the last line: false (with error()) when the file held no table.
  bool Finish();

  const ImportSummary& summary() const { return summary_; }
  const std::string& error() const { return error_; }
  Form lastForm() const { return lastForm_; }
  // Whether the last star's magnitude was clipped to the catalogue's -20..20.
  bool lastClipped() const { return lastClipped_; }

 private:
  LineResult Header(std::string_view text);
  // The header's names are in cells_: the layout, or an error.
  LineResult Recognize();
  LineResult Row(std::string_view text, std::string& line, std::uint64_t& key);
  LineResult Cells(const std::vector<std::string_view>& cells, std::string& line, std::uint64_t& key);
  // A comment before the header: ECSV's first line and its delimiter.
  void HeaderComment(std::string_view text);
  LineResult Fail(const std::string& message);
  // Warns of the names the header line holds twice: only the first of them is read.
  void WarnOfRepeatedNames();
  // The same for a data row, with its number among the rows.
  LineResult FailRow(const std::string& message);
  bool Designation(const SourceStar& star, std::string& designation, std::uint64_t& key);

  ImportOptions options_;
  ImportSummary summary_;
  std::optional<TableLayout> layout_;
  char delimiter_ = ',';
  bool ecsv_ = false;        // the file is ECSV: its header says the delimiter (else a blank)
  bool sawContent_ = false;  // a line other than blank has been fed
  std::optional<VotableScanner> votable_;
  std::vector<std::string_view> votableCells_;
  std::uint64_t lineNumber_ = 0;
  int linesSinceHeader_ = 0;
  std::vector<std::string_view> cells_;
  std::string scratch_;
  std::string designation_;
  std::string error_;
  Form lastForm_ = Form::kLong;
  bool lastClipped_ = false;
};

}  // namespace qv::import

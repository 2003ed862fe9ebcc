#include "catalogues/import/source_row.h"

#include <charconv>
#include <cmath>

namespace qv::import {

namespace {

// Epochs a table of today may give (Julian years).
constexpr double kEarliestEpoch = 1900.0;
constexpr double kLatestEpoch = 2100.0;
constexpr double kLargestMotion = 1e6;            // mas/yr
constexpr double kLargestParallax = 1e5;          // mas
constexpr double kLargestRadialVelocity = 3e5;    // km/s

bool IsNull(std::string_view cell) {
  // Empty cells, and the words other writers of such tables put for a value not given.
  return cell.empty() || cell == "--" || cell == "nan" || cell == "NaN" || cell == "NAN" ||
         cell == "null" || cell == "NULL";
}

enum class Cell { kEmpty, kNumber, kBad };

Cell ReadNumber(std::string_view cell, double& value) {
  if (IsNull(cell)) return Cell::kEmpty;
  // from_chars takes a minus sign but no plus sign.
  std::string_view digits = cell;
  if (digits.front() == '+') {
    digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '-') return Cell::kBad;
  }
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    return Cell::kBad;
  }
  return Cell::kNumber;
}

// The cell in quotes for a message, cut after 40 characters.
std::string Quoted(std::string_view cell) {
  constexpr std::size_t kLongest = 40;
  std::string quoted(1, '"');
  quoted.append(cell.substr(0, kLongest));
  if (cell.size() > kLongest) quoted += "...";
  quoted += '"';
  return quoted;
}

class RowReader {
 public:
  RowReader(const std::vector<std::string_view>& cells, const TableLayout& layout)
      : cells_(cells), layout_(layout) {}

  // The number in column `column`; nothing when the cell is empty or the column absent.
  // False (with the error set) when the cell holds something else.
  bool Optional(int column, std::optional<double>& value) {
    value.reset();
    if (column < 0) return true;
    double number = 0.0;
    switch (ReadNumber(cells_[column], number)) {
      case Cell::kEmpty:
        return true;
      case Cell::kNumber:
        value = number;
        return true;
      case Cell::kBad:
        error_ = "column " + layout_.names[column] + ": " + Quoted(cells_[column]) +
                 " is not a number";
        return false;
    }
    return false;
  }

  void OutOfRange(int column, const char* range) {
    error_ = "column " + layout_.names[column] + ": " + Quoted(cells_[column]) +
             " is outside " + range;
  }

  const std::string& error() const { return error_; }

 private:
  const std::vector<std::string_view>& cells_;
  const TableLayout& layout_;
  std::string error_;
};

RowResult Error(std::string text) { return {RowResult::kError, std::move(text)}; }

}  // namespace

RowResult ReadSourceRow(const std::vector<std::string_view>& cells, const TableLayout& layout,
                        SourceStar& star) {
  if (cells.size() != layout.names.size()) {
    return Error("the row has " + std::to_string(cells.size()) + " cells, the header " +
                 std::to_string(layout.names.size()));
  }
  RowReader reader(cells, layout);
  std::optional<double> ra, dec, parallax, radialVelocity, epoch;
  if (!reader.Optional(layout.ra, ra) || !reader.Optional(layout.dec, dec)) {
    return Error(reader.error());
  }
  if (!ra || !dec) return {RowResult::kNoPosition, {}};
  if (!(*ra >= 0.0 && *ra <= 360.0)) {
    reader.OutOfRange(layout.ra, "0..360 degrees");
    return Error(reader.error());
  }
  if (!(*dec >= -90.0 && *dec <= 90.0)) {
    reader.OutOfRange(layout.dec, "-90..90 degrees");
    return Error(reader.error());
  }
  if (!reader.Optional(layout.pmra, star.pmra) || !reader.Optional(layout.pmdec, star.pmdec) ||
      !reader.Optional(layout.parallax, parallax) ||
      !reader.Optional(layout.radialVelocity, radialVelocity) ||
      !reader.Optional(layout.magnitude, star.magnitude) || !reader.Optional(layout.epoch, epoch)) {
    return Error(reader.error());
  }
  if (!star.magnitude && layout.fallbackMagnitude >= 0 &&
      !reader.Optional(layout.fallbackMagnitude, star.magnitude)) {
    return Error(reader.error());
  }
  if (epoch && !(*epoch >= kEarliestEpoch && *epoch <= kLatestEpoch)) {
    reader.OutOfRange(layout.epoch, "1900..2100");
    return Error(reader.error());
  }
  // Bounds far beyond any star (Barnard's star moves 10,400 mas/yr, Proxima has a parallax of
  // 768 mas), which keep the space motion finite.
  const struct {
    int column;
    const std::optional<double>& value;
    double limit;
    const char* range;
  } bounds[] = {{layout.pmra, star.pmra, kLargestMotion, "-1e6..1e6 mas/yr"},
                {layout.pmdec, star.pmdec, kLargestMotion, "-1e6..1e6 mas/yr"},
                {layout.parallax, parallax, kLargestParallax, "-1e5..1e5 mas"},
                {layout.radialVelocity, radialVelocity, kLargestRadialVelocity,
                 "-3e5..3e5 km/s"}};
  for (const auto& bound : bounds) {
    if (bound.value && std::fabs(*bound.value) > bound.limit) {
      reader.OutOfRange(bound.column, bound.range);
      return Error(reader.error());
    }
  }
  // Proper motions come in pairs; one without the other is no motion.
  if (!star.pmra || !star.pmdec) {
    star.pmra.reset();
    star.pmdec.reset();
  }
  star.id = cells[layout.id];
  star.ra = *ra == 360.0 ? 0.0 : *ra;
  star.dec = *dec;
  // A negative parallax (a faint star's measurement scatter) carries no distance.
  star.parallax = parallax && *parallax > 0.0 ? *parallax : 0.0;
  star.radialVelocity = radialVelocity.value_or(0.0);
  star.epoch = epoch.value_or(layout.DefaultEpoch());
  return {RowResult::kStar, {}};
}

}  // namespace qv::import

/*
 * Parses one line of a text star list into a StarDataType. LineScanner walks the line after the
 * designation columns, reading blank-separated integers, reals and the declination sign, and
 * reports the 1-based column of the first bad or out-of-range field. ParseCatalogueLine reads RA
 * and Dec in sexagesimal form, then either a magnitude alone or two proper motions and a
 * magnitude.
 */
#include "catalogues/text_catalogue_line.h"

#include "platform/base/numeric.h"

namespace qv {

namespace {

constexpr std::size_t kFirstNumberColumn = 14;

bool IsIntegerChar(char c) { return c == '+' || c == '-' || (c >= '0' && c <= '9'); }
bool IsRealChar(char c) { return IsIntegerChar(c) || c == '.'; }

// Walks along the line; positions are 0-based, columns 1-based.
class LineScanner {
 public:
  explicit LineScanner(std::string_view line) : line_(line) {}

  // Moves past blanks; whether anything is left on the line.
  bool SkipBlanks() {
    while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
    return pos_ < line_.size();
  }

  struct Number {
    double value = 0;
    bool present = false;  // something was left on the line before the field
    int errorColumn = 0;   // 0 when the field was read and lies in range
    bool more = false;     // anything but blanks is left after the field
  };

  // ReadNumber: one field of the given kind and range.
  Number ReadNumber(bool integer, double minimum, double maximum) {
    Number number;
    if (!SkipBlanks()) {
      number.errorColumn = ColumnAfterLine();
      return number;
    }
    number.present = true;
    const std::size_t start = pos_;
    // Takes the longest run of characters of the kind; signs and points are taken anywhere in it,
    // so "1-2" is read whole and left for the conversion to reject.
    while (pos_ < line_.size() && pos_ - start < kMaxCatalogueLineLength &&
           (integer ? IsIntegerChar(line_[pos_]) : IsRealChar(line_[pos_])))
      ++pos_;
    const std::string_view text = line_.substr(start, pos_ - start);
    const int startColumn = static_cast<int>(start) + 1;
    if (text.empty()) {
      number.errorColumn = startColumn;
    } else if (integer) {
      const Conversion<std::int64_t> c = ParseInt(text);
      number.value = static_cast<double>(c.value);
      // errorPos 3 in a field that starts at column 20 gives column 22.
      if (!c.ok()) number.errorColumn = startColumn + c.errorPos - 1;
    } else {
      const Conversion<double> c = ParseReal(text);
      number.value = c.value;
      if (!c.ok()) number.errorColumn = startColumn + c.errorPos - 1;
    }
    // A number that converts but lies outside [minimum, maximum] is reported at the field's first
    // column.
    if (number.errorColumn == 0 && (number.value < minimum || number.value > maximum))
      number.errorColumn = startColumn;
    number.more = SkipBlanks();
    return number;
  }

  // The sign of the declination; 0 with `errorColumn` set when there is none.
  char ReadSign(int& errorColumn) {
    if (!SkipBlanks()) {
      errorColumn = ColumnAfterLine();
      return 0;
    }
    const char c = line_[pos_];
    if (c != '+' && c != '-') {
      errorColumn = static_cast<int>(pos_) + 1;
      return 0;
    }
    ++pos_;
    return c;
  }

  void MoveTo(std::size_t pos) { pos_ = pos; }

 private:
  // A field missing because the line ended early is reported just behind the line.
  int ColumnAfterLine() const { return static_cast<int>(line_.size()) + 1; }

  std::string_view line_;
  std::size_t pos_ = 0;
};

CatalogueLineResult Error(int column) { return {CatalogueLineResult::kColumnError, column}; }

}  // namespace

CatalogueLineResult ParseCatalogueLine(std::string_view line, StarDataType& star) {
  line = line.substr(0, kMaxCatalogueLineLength);
  star = StarDataType{};
  // Design is set before any check, so a line that ends the catalogue or fails still leaves its
  // first 16 characters there.
  star.Design = std::string(line.substr(0, kMaxDesignLength));
  // A line of 13 characters or fewer holds no coordinates and ends the catalogue silently.
  if (line.size() < kFirstNumberColumn) return {CatalogueLineResult::kEndOfData, 0};
  LineScanner scanner(line);
  scanner.MoveTo(kFirstNumberColumn - 1);

  const auto raHours = scanner.ReadNumber(true, 0, 23);
  if (!raHours.present) return {CatalogueLineResult::kEndOfData, 0};
  if (raHours.errorColumn) return Error(raHours.errorColumn);
  // A line that ends after the RA hours also ends the catalogue silently instead of reporting an
  // error.
  if (!raHours.more) return {CatalogueLineResult::kEndOfData, 0};

  const auto raMinutes = scanner.ReadNumber(true, 0, 60);
  if (raMinutes.errorColumn) return Error(raMinutes.errorColumn);
  const auto raSeconds = scanner.ReadNumber(false, 0, 60);
  if (raSeconds.errorColumn) return Error(raSeconds.errorColumn);
  int signColumn = 0;
  // The sign may be followed by blanks, since the degree field skips them itself.
  const char sign = scanner.ReadSign(signColumn);
  if (sign == 0) return Error(signColumn);
  const auto deDegrees = scanner.ReadNumber(true, 0, 90);
  if (deDegrees.errorColumn) return Error(deDegrees.errorColumn);
  const auto deMinutes = scanner.ReadNumber(true, 0, 60);
  if (deMinutes.errorColumn) return Error(deMinutes.errorColumn);
  const auto deSeconds = scanner.ReadNumber(false, 0, 60);
  if (deSeconds.errorColumn) return Error(deSeconds.errorColumn);

  // For 05 30 12.5 -12 15 30: Ra = (12.5/60 + 30)/60 + 5 = 5.5035 hours, and De = -((30/60 +
  // 15)/60 + 12) = -12.2583 degrees.
  star.Ra = ((raSeconds.value / 60) + raMinutes.value) / 60 + raHours.value;
  star.De = ((deSeconds.value / 60) + deMinutes.value) / 60 + deDegrees.value;
  if (sign == '-') star.De = -star.De;

  const auto seventh = scanner.ReadNumber(false, -20, 20);
  if (seventh.errorColumn) return Error(seventh.errorColumn);
  // A seventh field with nothing after it is the magnitude. Otherwise it is pmRa, followed by pmDe
  // and the magnitude, each within -20 to 20; anything after the magnitude is ignored.
  if (!seventh.more) {
    star.mag = static_cast<float>(seventh.value);
  } else {
    star.pmRa = static_cast<float>(seventh.value);
    const auto pmDe = scanner.ReadNumber(false, -20, 20);
    if (pmDe.errorColumn) return Error(pmDe.errorColumn);
    const auto mag = scanner.ReadNumber(false, -20, 20);
    if (mag.errorColumn) return Error(mag.errorColumn);
    star.pmDe = static_cast<float>(pmDe.value);
    star.mag = static_cast<float>(mag.value);
  }
  return {CatalogueLineResult::kStar, 0};
}

}  // namespace qv

#include "images/readers/fits_pointing.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "images/readers/fits_card.h"

namespace qv {

namespace {

// The characters first..first+length-1 (1-based) of s, as far as s reaches.
std::string_view Columns(const std::string& s, std::size_t first, std::size_t length) {
  if (first > s.size()) return {};
  return std::string_view(s).substr(first - 1, length);
}

bool IsFieldBreak(char c) { return c == ' ' || c == ':'; }

// The fixed columns of the old camera programs: the whole part in the two columns after
// `skip` leading characters, a break, two columns of minutes, a break, the seconds. Only text
// of that form is read this way, so that "187.6875" is not taken for 18 hours.
std::optional<double> FixedColumnsOf(const std::string& value, std::size_t skip) {
  if (value.size() < skip + 5 || !IsFieldBreak(value[skip + 2]) ||
      (value.size() > skip + 5 && !IsFieldBreak(value[skip + 5])))
    return std::nullopt;
  const auto whole = RealOf(Columns(value, skip + 1, 2));
  const auto minutes = RealOf(Columns(value, skip + 4, 2));
  const auto seconds = RealOf(Columns(value, skip + 7, skip == 0 ? 5 : 4));
  if (!whole || !minutes || !seconds) return std::nullopt;
  return *whole + *minutes / 60.0 + *seconds / 3600.0;
}

// The unsigned numbers of a free-form value, separated by blanks, colons, or the letters
// and signs of "12h30m45s" and "5d30'00"". Nothing when a field does not convert.
std::optional<std::vector<double>> FieldsOf(std::string_view text) {
  std::vector<double> fields;
  std::string field;
  const auto close = [&]() {
    if (field.empty()) return true;
    const auto number = RealOf(field);
    field.clear();
    if (!number || *number < 0) return false;
    fields.push_back(*number);
    return true;
  };
  for (const char c : text) {
    if ((c >= '0' && c <= '9') || c == '.') {
      field += c;
    } else if (c == ' ' || c == ':' || c == 'h' || c == 'm' || c == 's' || c == 'd' ||
               c == 'H' || c == 'M' || c == 'S' || c == 'D' || c == '\'' || c == '"' ||
               c == '\xF8') {  // the degree sign of code page 437
      if (!close()) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (!close() || fields.empty() || fields.size() > 3) return std::nullopt;
  return fields;
}

// A sexagesimal value from its fields; minutes and seconds must stay below 60.
std::optional<double> Sexagesimal(const std::vector<double>& fields) {
  double value = fields[0];
  for (std::size_t i = 1; i < fields.size(); ++i) {
    if (fields[i] >= 60) return std::nullopt;
    value += fields[i] / std::pow(60.0, static_cast<double>(i));
  }
  return value;
}

std::string Trimmed(const std::string& value) {
  const std::size_t first = value.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

// Whether a comment names hours as the unit of its card.
bool NamesHours(const std::string& comment) {
  for (const std::string& word : CommentWords(comment))
    if (word == "h" || word == "hr" || word == "hrs" || word == "hour" || word == "hours")
      return true;
  return false;
}

}  // namespace

double RightAscensionHours(const std::string& value, const std::string& comment) {
  if (const auto old = FixedColumnsOf(value, 0)) return *old;
  const auto fields = FieldsOf(Trimmed(value));
  if (!fields) return kUnknownPosition;
  // A single number is in degrees, as FITS keeps angles, unless the comment says hours.
  const double perHour = NamesHours(comment) ? 1.0 : 15.0;
  const auto hours = fields->size() == 1 ? std::optional<double>((*fields)[0] / perHour)
                                         : Sexagesimal(*fields);
  if (!hours || *hours >= 24) return kUnknownPosition;
  return *hours;
}

double DeclinationDegrees(const std::string& value) {
  // The old form: a sign (or blank) in the first column, then the fixed columns.
  if (!value.empty() && (value[0] == '+' || value[0] == '-' || value[0] == ' ')) {
    if (const auto old = FixedColumnsOf(value, 1)) return value[0] == '-' ? -*old : *old;
  }
  std::string text = Trimmed(value);
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.erase(0, 1);
  const auto fields = FieldsOf(text);
  if (!fields) return kUnknownPosition;
  const auto degrees = Sexagesimal(*fields);
  if (!degrees || *degrees > 90) return kUnknownPosition;
  return negative ? -*degrees : *degrees;
}

}  // namespace qv

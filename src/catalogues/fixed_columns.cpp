/*
 * Reads fields from 1-based fixed columns of text records: ColumnChar gives one column's
 * character, ParseField keeps only the sign, point and digit characters of a column range and
 * reads them with ParseReal, and FieldOrZero drops the error position.
 */
#include "catalogues/fixed_columns.h"

#include <string>

#include "platform/base/numeric.h"

namespace qv {

namespace {

bool KeptInNumber(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

}  // namespace

char ColumnChar(std::string_view record, int column) {
  if (column < 1 || static_cast<std::size_t>(column) > record.size()) return ' ';
  return record[static_cast<std::size_t>(column) - 1];
}

double ParseField(std::string_view record, int first, int last, int& code) {
  std::string kept;
  // Blanks inside a field vanish rather than separate numbers: columns holding " 1 2.5" read as
  // 12.5.
  for (int column = first; column <= last; ++column) {
    const char c = ColumnChar(record, column);
    if (KeptInNumber(c)) kept.push_back(c);
  }
  const Conversion<double> number = ParseReal(kept);
  code = number.errorPos;
  return number.value;
}

double FieldOrZero(std::string_view record, int first, int last) {
  int ignored = 0;
  return ParseField(record, first, last, ignored);
}

}  // namespace qv

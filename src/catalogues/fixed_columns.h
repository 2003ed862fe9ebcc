// Numbers and letters in fixed columns of the Tycho and ACT text records. Columns count
// from 1; a column beyond the end of a short record counts as blank.
#pragma once

#include <string_view>

namespace qv {

// The character of column `column`, a blank beyond the end of the record.
char ColumnChar(std::string_view record, int column);

// The number in columns first..last: of those columns only "+", "-", "." and the digits are
// kept (blanks and any other character are dropped) and the rest is read as a decimal
// number. When that fails (an empty field, "1-2", "1.2.3"), `code` is the position of the
// rejected character in the kept text (non-zero) and the value is 0; otherwise `code` is 0.
double ParseField(std::string_view record, int first, int last, int& code);

// The same for callers that take an unreadable field as 0.
double FieldOrZero(std::string_view record, int first, int last);

}  // namespace qv

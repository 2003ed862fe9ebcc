// The date of an observation as the observation reports write it: year, month and the day
// with its fraction.
#pragma once

#include <string>

namespace qv {

// Date and time as "YYYY MM DD.ddddd".
// Given: year, month (1..12), day (1..31), hour, minute, second (whole numbers, UT).
// Returns: the year as a plain integer, a blank, the month with two digits, a blank, and the
//   day with its fraction to five decimals, padded with leading zeros to 8 characters
//   ("1998 03 05.12333").
// Notes: the day fraction is computed in single precision, as the reports have always had
//   it, so the fifth decimal can differ by one from a computation in double precision.
std::string DateString(int year, int month, int day, int hour, int minute, int second);

}  // namespace qv

// The date of an observation as the observation reports write it: year, month and the day
// with its fraction.
#pragma once

#include <string>

namespace qv {

// Date and time as "YYYY MM DD.ddddd".
// Given: year, month (1..12), day (1..31), hour, minute (whole numbers, UT), second (with its
//   fraction); decimals, the decimals of the day (5 in the observation lines, 6 where they
//   carry the extra digit).
// Returns: the year as a plain integer, a blank, the month with two digits, a blank, and the
//   day with its fraction rounded to `decimals`, the day with two digits ("1998 03 05.12333").
// Notes: the fraction is rounded, not cut: 23:59:59.9 on the 5th rounds to the 6th, 00000.
std::string DateString(int year, int month, int day, int hour, int minute, double second, int decimals = 5);

}  // namespace qv

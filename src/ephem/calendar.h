// Calendar date and time <-> Julian Date. Dates up to 1582 October 4 are in the Julian
// calendar, dates from 1582 October 15 in the Gregorian calendar; years are astronomical
// (year 0 is 1 BC). Times are in whatever scale the caller uses (UT or TT).
#pragma once

namespace qv {

// Julian Date of a calendar date and time.
// Given: year, month (1..12), day (1..31), hour (0..23): each cut to a whole number;
//        minute: with its fraction (seconds are passed as a fraction of the minute).
// Returns: Julian Date (days).
// Notes: the program keeps these values as singles; they convert to double without loss.
//   A date of 1582 October 5..14, which neither calendar has, is taken as Gregorian.
// Source: Meeus, Astronomical Algorithms, ch. 7, with a branch for negative years.
double JulianDate(double year, double month, double day, double hour, double minute);

// Calendar date and time of a Julian Date.
// Given: jd, the Julian Date (days).
// Returned: year, month, day and hour as whole numbers; minute with its fraction.
// Notes: 0.0000001 day (0.009 s) is added first, so an instant on a whole minute comes out
//   as that minute (plus a small fraction) and not as 59.999 of the minute before; callers
//   that print a time cut the minute. Valid for every Julian Date, also before JD 0.
// Source: Meeus, Astronomical Algorithms, ch. 7.
void Date(double jd, float& year, float& month, float& day, float& hour, float& minute);

// The date of a Julian Date as Date gives it, with the time as the day's fraction.
// Returned: year and month as whole numbers. Returns: the day with its fraction.
double DateWithDayFraction(double jd, float& year, float& month);

}  // namespace qv

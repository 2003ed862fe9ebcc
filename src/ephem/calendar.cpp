#include "ephem/calendar.h"

#include <cmath>

namespace qv {

namespace {

// Julian Date of the day 0.0 of March of year 0 (Julian calendar), the origin of the
// month-and-year counting below, less the 0.5 that puts midnight at the start of the day.
constexpr double kEpochJD = 1720994.5;

// True for dates the Gregorian calendar governs: from 1582 October 5 on (the days 5..14 of
// that month do not exist; taking them as Gregorian follows the usual convention). The
// comparison uses the whole day, so a time late on October 4 stays in the Julian calendar.
bool IsGregorian(double year, double month, double wholeDay) {
  if (year != 1582.0) return year > 1582.0;
  if (month != 10.0) return month > 10.0;
  return wholeDay >= 5.0;
}

}  // namespace

double JulianDate(double year, double month, double day, double hour, double minute) {
  year = std::trunc(year);
  month = std::trunc(month);
  day = std::trunc(day);
  hour = std::trunc(hour);

  // Day of the month with the time of day as its fraction (days).
  const double dayWithTime = day + (hour + minute / 60.0) / 24.0;

  // January and February count as months 13 and 14 of the year before, so the leap day
  // falls at the end of the counting year.
  const double y = month < 3.0 ? year - 1.0 : year;
  const double mo = month < 3.0 ? month + 12.0 : month;

  double gregorianCorrection = 0.0;  // days
  if (IsGregorian(year, month, day)) {
    const double centuries = std::trunc(y / 100.0);
    gregorianCorrection = 2.0 - centuries + std::trunc(centuries / 4.0);
  }

  // Days of the whole years: floor(365.25 y), written for both signs with truncation.
  const double yearDays = y >= 0.0 ? std::trunc(365.25 * y) : -std::trunc(0.75 - 365.25 * y);
  const double monthDays = std::trunc(30.6001 * (mo + 1.0));
  return yearDays + monthDays + dayWithTime + kEpochJD + gregorianCorrection;
}

void Date(double jd, float& year, float& month, float& day, float& hour, float& minute) {
  // Start of the day at midnight, plus the guard that keeps whole minutes whole.
  const double shifted = jd + 0.5000001;
  // Whole days and day fraction. floor instead of truncation keeps the fraction positive
  // before JD 0; for every later date the two agree.
  const double z = std::floor(shifted);
  const double f = shifted - z;

  double a = z;
  if (z >= 2299161.0) {
    // Gregorian calendar: add back the leap days it leaves out.
    const double alpha = std::trunc((z - 1867216.25) / 36524.25);
    a = z + 1.0 + alpha - std::trunc(alpha / 4.0);
  }
  const double b = a + 1524.0;
  const double k = std::floor((b - 122.1) / 365.25);  // counting year (March to February)
  const double dd = std::floor(365.25 * k);             // days before that counting year
  const double e = std::floor((b - dd) / 30.6001);      // counting month (4 = March)

  const double dayWithTime = b - dd - std::floor(30.6001 * e) + f;
  month = static_cast<float>(e < 13.5 ? e - 1.0 : e - 13.0);
  year = static_cast<float>(month > 2.5f ? k - 4716.0 : k - 4715.0);

  const double hours = (dayWithTime - std::trunc(dayWithTime)) * 24.0;
  day = static_cast<float>(std::trunc(dayWithTime));
  minute = static_cast<float>((hours - std::trunc(hours)) * 60.0);
  hour = static_cast<float>(std::trunc(hours));
}

double DateWithDayFraction(double jd, float& year, float& month) {
  float day = 0, hour = 0, minute = 0;
  Date(jd, year, month, day, hour, minute);
  return day + (hour + minute / 60.0) / 24.0;
}

}  // namespace qv

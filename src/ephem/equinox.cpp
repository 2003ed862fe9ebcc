/*
 * Converts between an equinox year and its Julian Date, in Julian years from J2000.0, with 2000.0
 * and 1950.0 mapped exactly to their constants.
 */
#include "ephem/equinox.h"

#include "ephem/constants.h"

namespace qv {

namespace {
// Days of a Julian year.
constexpr double kDaysPerJulianYear = 365.25;
}  // namespace

double EquinoxJulianDate(double year) {
  if (year == 2000.0) return JD2000;
  if (year == 1950.0) return JD1950;
  return (year - 2000.0) * kDaysPerJulianYear + JD2000;
}

double EquinoxYear(double jd) {
  if (jd == JD2000) return 2000.0;
  if (jd == JD1950) return 1950.0;
  return (jd - JD2000) / kDaysPerJulianYear + 2000.0;
}

}  // namespace qv

// The equinox of orbital elements, given as a year, and its Julian Date. One rule holds for the
// whole ephemeris code, so that 1950.0 means the Besselian epoch B1950.0 everywhere.
#pragma once

namespace qv {

// Julian Date of an equinox given as a year.
// Given: year (for example 2000.0 or 1950.0).
// Returns: Julian Date (TT): 2451545 for 2000.0; JD1950 (2433282.4235, the Besselian epoch,
//   not the Julian year) for 1950.0; (year - 2000) * 365.25 + 2451545 for any other year.
double EquinoxJulianDate(double year);

// The year of an equinox given as a Julian Date, the reverse of EquinoxJulianDate.
// Given: jd (TT). Returns: 2000.0 for 2451545, 1950.0 for JD1950, otherwise
//   (jd - 2451545) / 365.25 + 2000.
double EquinoxYear(double jd);

}  // namespace qv

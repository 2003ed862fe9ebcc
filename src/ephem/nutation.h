// Nutation, and the rotations between the true equator and equinox of a date and the mean
// equator and equinox of J2000.0 that the observer's vector and the apparent Sun need.
#pragma once

namespace qv {

// Nutation in longitude and in obliquity.
// Given: jd, Julian Date (TT).
// Returned: dpsi, deps (radians).
// Notes: the four largest terms of the IAU 1980 theory, good to 0.5" in dpsi and 0.1" in
//   deps: an observer's vector turned by 0.5" moves a body at 0.01 AU by 0.0001".
// Source: Meeus, Astronomical Algorithms, ch. 22 (the shorter form).
void Nutation(double jd, double& dpsi, double& deps);

// Carries a vector given on the true equator and equinox of jd (TT) to the mean equator and
// equinox of J2000.0: nutation undone, then the IAU 1976 precession from jd back to J2000.0.
// Given and returned: x, y, z.
void TrueOfDateToJ2000(double jd, double& x, double& y, double& z);

}  // namespace qv

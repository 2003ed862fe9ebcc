// Mean obliquity of the ecliptic.
#pragma once

namespace qv {

// Mean obliquity of the ecliptic of date.
// Given: jd, Julian Date (TT).
// Returns: obliquity (radians).
// Source: IAU 1976 (Lieske et al. 1977), as in Meeus, Astronomical Algorithms, eq. 22.2.
double Epsilon(double jd);

}  // namespace qv

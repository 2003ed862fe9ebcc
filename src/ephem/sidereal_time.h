// Local mean sidereal time.
#pragma once

namespace qv {

// Local mean sidereal time.
// Given: jd, Julian Date (used as given: callers pass TT or UT as they have it; no
//          correction between the two is made);
//        longitude_deg, the observer's longitude (degrees, west positive).
// Returns: sidereal time (radians, 0..2 pi).
// Source: Meeus, Astronomical Algorithms, eq. 12.4 (IAU 1982 mean sidereal time).
double SidTime(double jd, float longitude_deg);

}  // namespace qv

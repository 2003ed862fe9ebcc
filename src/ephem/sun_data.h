// The Sun's altitude for the header of the element scan.
#pragma once

namespace qv {

// Altitude of the Sun.
// Given: jd, Julian Date (TT); siderealTime, the local sidereal time (radians); latitude,
//   the observer's (radians).
// Returns: the altitude (radians, refraction included above -1 degree).
// Notes: from the low-precision Sun (MiniSun), good to about 0.01 degree.
float SunData(double jd, double siderealTime, double latitude);

}  // namespace qv

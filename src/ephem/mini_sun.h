// A low-precision Sun: for twilight, solar altitude, tail direction, phase angle and the
// opposition search, where an arcminute is enough.
#pragma once

namespace qv {

// Geometric position of the Sun.
// Given: jd, Julian Date (TT).
// Returned: longitude, the true (geometric) ecliptic longitude referred to the mean equinox
//   of date (radians, in (-2 pi, 2 pi): reduced by whole turns toward zero, so it is
//   usually negative before 2000; callers take its sine and cosine or normalise it);
//   distance, Earth-Sun (AU).
// Notes: no nutation or aberration; accurate to about 0.01 degree.
// Source: Meeus, Astronomical Algorithms, ch. 25 (low accuracy).
void MiniSun(double jd, double& longitude, double& distance);

}  // namespace qv

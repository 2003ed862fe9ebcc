// An accurate geocentric Sun for the equinox J2000.0, for the positions of minor planets
// and comets computed from orbital elements.
#pragma once

namespace qv {

// Geocentric ecliptic position of the Sun, ecliptic and equinox J2000.0.
// Given: jd, Julian Date (TT).
// Returned: longitude (radians, in (-2 pi, 2 pi): reduced by whole turns toward zero),
//   latitude (radians), distance (AU).
// Notes: the Earth's series truncated to 207 terms stay within 0.25 arcsecond of the full
//   theory over 1900-2020; the position is geometric (no light time, no aberration).
// Source: VSOP87 version B (Bretagnon & Francou 1988), Earth, heliocentric J2000.0.
void SunPos2000(double jd, double& longitude, double& latitude, double& distance);

// Geocentric equatorial rectangular coordinates of the Sun, equator and equinox J2000.0.
// Given: jd, Julian Date (TT). Returned: x, y, z (AU).
// Source: SunPos2000 rotated from the VSOP87 ecliptic to the FK5 equator (Bretagnon &
// Francou 1988; Meeus, Astronomical Algorithms, eq. 26.2).
void XYZSun(double jd, double& x, double& y, double& z);

}  // namespace qv

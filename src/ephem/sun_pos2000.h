// An accurate geocentric Sun for the equinox J2000.0, for the positions of minor planets
// and comets computed from orbital elements.
#pragma once

namespace qv {

// Geocentric ecliptic position of the Sun, ecliptic and equinox J2000.0.
// Given: jd, Julian Date (TT).
// Returned: longitude (radians, in (-2 pi, 2 pi): reduced by whole turns toward zero),
//   latitude (radians), distance (AU).
// Notes: the complete series of the Earth (2564 terms), good to a few kilometres over
//   1900-2100, which a body passing the Earth at 0.01 AU needs (10 km there is 1.4"); the
//   position is geometric (no light time, no aberration).
// Source: VSOP87 version B (Bretagnon & Francou 1988), Earth, heliocentric J2000.0.
void SunPos2000(double jd, double& longitude, double& latitude, double& distance);

// Geocentric equatorial rectangular coordinates of the Sun, equator and equinox J2000.0.
// Given: jd, Julian Date (TT). Returned: x, y, z (AU), axes of the ICRS.
// Source: SunPos2000 rotated from the VSOP87 ecliptic to the FK5 equator (Bretagnon &
// Francou 1988; Meeus, Astronomical Algorithms, eq. 26.2), then by the 0.02" that separate
// that equator from the ICRS of the planetary ephemerides (fitted to DE405).
void XYZSun(double jd, double& x, double& y, double& z);

}  // namespace qv

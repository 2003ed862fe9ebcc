// The observer's place on the Earth, to turn geocentric positions into topocentric ones.
#pragma once

namespace qv {

// Geocentric coordinates of an observer on the reference ellipsoid.
// Given: latitude, geographic latitude (radians); height above the ellipsoid (metres).
// Returned: rhoSinPhi, rhoCosPhi: rho sin phi' and rho cos phi' (equatorial Earth radii).
// Source: Meeus, Astronomical Algorithms, ch. 11 (IAU 1976 ellipsoid).
void GeocentricLat(double latitude, double height, double& rhoSinPhi, double& rhoCosPhi);

// Moves a geocentric position to the observer.
// Given: jd, Julian Date; longitude (radians, west positive); latitude (radians); height
//   (metres). Given and returned: x, y, z, equatorial rectangular coordinates (AU), less the
//   observer's geocentric vector on return.
// Notes: the observer's vector is built with the local sidereal time of the date and taken
//   from coordinates of J2000.0 without precessing it (an error of at most about 1e-6 of
//   the vector, far below its own size of 4.3e-5 AU).
void Parallax(double jd, double longitude, double latitude, double height, double& x, double& y,
              double& z);

}  // namespace qv

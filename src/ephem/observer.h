// The observer's place on the Earth, to turn geocentric positions into topocentric ones.
#pragma once

namespace qv {

// Geocentric coordinates of an observer on the reference ellipsoid.
// Given: latitude, geographic latitude (radians); height above the ellipsoid (metres).
// Returned: rhoSinPhi, rhoCosPhi: rho sin phi' and rho cos phi' (equatorial Earth radii).
// Source: Meeus, Astronomical Algorithms, ch. 11 (IAU 1976 ellipsoid).
void GeocentricLat(double latitude, double height, double& rhoSinPhi, double& rhoCosPhi);

// The observer's geocentric vector on the mean equator and equinox of J2000.0, where the
// positions of the Sun and the bodies are given.
// Given: jd, Julian Date (TT); deltaT_s, TT - UT (seconds): the Earth turns with UT, so the
//   sidereal time is taken at jd less Delta T; longitude (radians, west positive); latitude
//   (radians); height (metres).
// Returned: x, y, z (AU).
// Notes: the vector is built on the true equator of date with the apparent sidereal time
//   and carried into J2000.0 by nutation and precession; polar motion (10 m) is left out.
//   UT stands for UT1, which it follows to 0.9 s (a turn of 14").
void ObserverJ2000(double jd, double deltaT_s, double longitude, double latitude, double height,
                   double& x, double& y, double& z);

// The same from the observer's parallax constants, as the list of observatory codes gives
// them instead of a latitude and height.
// Given: jd, deltaT_s, longitude as above; rhoCosPhi, rhoSinPhi: rho cos phi' and rho sin phi'
//   (equatorial Earth radii).
// Returned: x, y, z (AU), mean equator and equinox of J2000.0.
void ObserverJ2000FromParallaxConstants(double jd, double deltaT_s, double longitude,
                                        double rhoCosPhi, double rhoSinPhi, double& x,
                                        double& y, double& z);

// Moves a geocentric position to the observer.
// Given: jd, deltaT_s, longitude, latitude, height as for ObserverJ2000. Given and returned:
//   x, y, z, equatorial rectangular coordinates of J2000.0 (AU), less the observer's vector
//   on return.
void Parallax(double jd, double deltaT_s, double longitude, double latitude, double height,
              double& x, double& y, double& z);

}  // namespace qv

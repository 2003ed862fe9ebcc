// The Moon's geocentric position from the truncated ELP-2000/82 theory.
#pragma once

namespace qv {

// The three periodic sums of the theory, for the time given.
struct MoonSums {
  double longitude;  // Sigma_l: 1e-6 degree
  double latitude;   // Sigma_b: 1e-6 degree
  double distance;   // Sigma_r: 1e-3 km
};

// Periodic sums (additive terms included) at a Julian Date (TT).
MoonSums MoonPeriodicSums(double jd);

// Geocentric position of the Moon.
// Given: jd, Julian Date (TT).
// Returned: longitude (radians, mean equinox of date; reduced by whole turns toward zero,
//   so it may be negative), latitude (radians), parallax, the equatorial horizontal parallax
//   (radians).
// Notes: no nutation; accurate to about 10 arcseconds in longitude, 4 in latitude.
// Source: Meeus, Astronomical Algorithms, ch. 47, Tables 47.A and 47.B.
void MoonPos(double jd, double& longitude, double& latitude, double& parallax);

}  // namespace qv

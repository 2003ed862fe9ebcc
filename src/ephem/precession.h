// Precession of equatorial coordinates between two mean equinoxes. The angles are computed
// once per pair of equinoxes and then applied to any number of positions.
#pragma once

namespace qv {

// Precession angles from one equinox to another.
// Given: jd0, Julian Date of the starting equinox; jd1, of the final equinox (TT).
// Returned: zeta, z, theta (radians).
// Source: IAU 1976 precession (Lieske et al. 1977); Meeus, Astronomical Algorithms, eq. 21.2.
void PraecessKonst(double jd0, double jd1, double& zeta, double& z, double& theta);

// Applies the precession angles of PraecessKonst to a position.
// Given: zeta, z, theta (radians). Given and returned: ra (radians, returned in 0..2 pi),
// dec (radians).
// Source: Meeus, Astronomical Algorithms, eq. 21.4.
void Praecess(double zeta, double z, double theta, double& ra, double& dec);

}  // namespace qv

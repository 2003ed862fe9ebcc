// Equatorial <-> ecliptic coordinates, both referred to the mean equinox and ecliptic of the
// Julian Date given.
#pragma once

namespace qv {

// Equatorial to ecliptic coordinates.
// Given: jd, Julian Date of the equinox (TT); ra, dec: right ascension, declination (radians).
// Returned: longitude (radians, 0..2 pi), latitude (radians, -pi/2..pi/2).
void AequEcl(double jd, double ra, double dec, double& longitude, double& latitude);

// Ecliptic to equatorial coordinates.
// Given: jd, Julian Date of the equinox (TT); longitude, latitude (radians).
// Returned: ra (radians, 0..2 pi), dec (radians, -pi/2..pi/2).
void EclAequ(double jd, double longitude, double latitude, double& ra, double& dec);

}  // namespace qv

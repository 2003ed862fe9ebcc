// Horizon coordinates with refraction, and air mass.
#pragma once

namespace qv {

// Altitude and azimuth of a body.
// Given: hourAngle, dec: hour angle and declination (radians);
//        latitude_deg: the observer's latitude (degrees, north positive).
// Returned: altitude (radians): apparent (refraction added) above -1 degree, true below;
//           azimuth (radians, 0..2 pi, from north through east).
// Notes: at the zenith the azimuth is 0 and the altitude pi/2.
// Source: Meeus, Astronomical Algorithms, eq. 13.5/13.6; refraction eq. 16.4 (Saemundsson).
void AltAz(double hourAngle, double dec, float latitude_deg, double& altitude, double& azimuth);

// The altitude of AltAz alone (radians, refraction included above -1 degree).
double Heigth(double hourAngle, double dec, float latitude_deg);

// Air mass at a true or apparent altitude.
// Given: altitude (radians). Returns: air mass; 0 below the horizon, 1 within 0.01 radian
// of the zenith.
// Source: Rozenberg's formula X = 1 / (cos z + 0.025 exp(-11 cos z)), written with
// sqrt(9.6) for its constants.
float AirMass(double altitude);

}  // namespace qv

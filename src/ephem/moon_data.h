// The Moon as the ephemeris and scan tables show it: its altitude, its distance from the
// object and its illuminated fraction.
#pragma once

namespace qv {

// Phase angle of the Moon (Sun-Moon-Earth angle) from the mean elongation and the two mean
// anomalies.
// Given: jd, Julian Date (TT).
// Returns: the phase angle (radians, 0 at full Moon, about pi at new Moon).
// Notes: good to a few tenths of a degree, ample for an illuminated fraction in percent.
// Source: Meeus, Astronomical Algorithms, eq. 48.4, with the arguments of ch. 47.
double MoonPhaseAngle(double jd);

// Illuminated fraction of the Moon's disc (percent) for its phase angle (radians):
// 100 at full Moon (0), 0 at new Moon (pi).
// Source: Meeus, Astronomical Algorithms, eq. 48.1.
double MoonIlluminatedFraction(double phaseAngle);

// The Moon's geocentric place of date.
// Given: jd, Julian Date (TT).
// Returned: ra, dec (radians).
void MoonPlace(double jd, double& ra, double& dec);

// The angle between the Moon at moonRa, moonDec and an object at ra, dec (places of date,
// radians), in radians: what MoonData returns as the distance, for a scan that finds the
// Moon once for many objects.
float MoonDistance(double moonRa, double moonDec, double ra, double dec);

// The Moon seen from an observer, and its distance from an object.
// Given: jd, Julian Date (TT); siderealTime, the local sidereal time (radians);
//   latitude, the observer's (radians); ra, dec, the object's place of date (radians).
// Returned: distance, the angle between the Moon and the object (radians);
//   illumination, the illuminated fraction (percent); altitude, the Moon's altitude
//   (radians, refraction included above -1 degree).
// Notes: the Moon's place is geocentric (no parallax, which shifts it by up to a degree); the
//   scans pass ra = dec = 0 when they want only the altitude and the illumination.
void MoonData(double jd, double siderealTime, double latitude, double ra, double dec,
              float& distance, float& illumination, float& altitude);

}  // namespace qv

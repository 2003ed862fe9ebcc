// Constants of the ephemeris routines. House units inside computations: radians for angles
// (core/angle_units.h, included here for every formula that converts), Julian Dates (days)
// for time, AU for distances unless a name says otherwise.
#pragma once

#include "core/angle_units.h"

namespace qv {

// Julian Date of 1900 January 0.5.
inline constexpr double JD1900 = 2415020.0;
// Julian Date of the Besselian epoch B1950.0.
inline constexpr double JD1950 = 2433282.4235;
// Julian Date of J2000.0 (2000 January 1.5 TT).
inline constexpr double JD2000 = 2451545.0;
// Gaussian gravitational constant (radians per day).
inline constexpr double kGauss = 0.01720209895;

// Seconds of a day, for Delta T and the other times given in seconds.
inline constexpr double kSecondsPerDay = 86400.0;
// Days of a Julian century, the time unit T of the polynomial theories.
inline constexpr double kDaysPerJulianCentury = 36525.0;
// Days of a Julian millennium, the time unit tau of VSOP87.
inline constexpr double kDaysPerJulianMillennium = 365250.0;

// Equatorial radius of the Earth (metres).
inline constexpr double kEarthRadiusMetres = 6378140.0;
// Flattening of the Earth, 1/298.257 (dimensionless).
inline constexpr double kEarthFlattening = 0.0033528131778969143;
// Equatorial radius of the Earth (AU), the scale of the observer's geocentric vector.
inline constexpr double kEarthRadiusAU = 4.26356E-5;
// Equatorial radius of the Earth (km), for the Moon's horizontal parallax.
inline constexpr double kEarthRadiusKm = 6378.14;
// Mean distance of the Moon (km), to which the Moon's distance series is added.
inline constexpr double kMoonMeanDistanceKm = 385000.56;

}  // namespace qv

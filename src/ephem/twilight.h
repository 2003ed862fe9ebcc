// Astronomical twilight: when the ephemeris "at dusk" and "at dawn" is computed.
#pragma once

#include "core/shared_types.h"

namespace qv {

// Altitude of the Sun's centre at the end and start of astronomical twilight (radians,
// -18 degrees; no refraction).
inline constexpr double kAstronomicalTwilightAltitude = -0.3141592653589793;

// End of evening or start of morning astronomical twilight on a date.
// Given: mode, evening or morning (any other mode is taken as morning);
//   longitude (radians, west positive), latitude (radians);
//   deltaT_s, TT - UT (seconds); jd, 0 h UT of the date (Julian Date).
// Returns: the instant of twilight within the 24 hours after jd (Julian Date), or, where the
//   Sun does not cross -18 degrees that day (it stays above all night in high summer at high
//   latitudes, or below all day in winter near the poles), 0 h UT of the date as TT:
//   Trunc(jd) + 0.5 + deltaT_s / 86400.
// Notes: one step from the Sun's place at jd, with a turn of sidereal time taken as a day and
//   no iteration, so the time is good to a few minutes at moderate latitudes and worse where
//   the Sun only just reaches -18 degrees. The time found is not corrected by Delta T.
// Source: Meeus, Astronomical Algorithms, eq. 15.1 and 15.2 (rising and setting, first
//   approximation).
double Twilight(EphemerisMode mode, double longitude, double latitude, double deltaT_s,
                double jd);

}  // namespace qv

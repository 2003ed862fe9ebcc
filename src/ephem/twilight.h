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
//   deltaT_s, TT - UT (seconds), for the Sun's place; jd, 0 h UT of the date (Julian Date).
// Returns: the UT instant (Julian Date) within the 24 hours after jd at which the Sun's
//   centre sinks below (evening) or rises above (morning) -18 degrees, or, where it does not
//   cross -18 degrees that day (it stays above all night in high summer at high latitudes,
//   or below all day in winter near the poles), 0 h UT of the date: Trunc(jd) + 0.5. Callers
//   that compute positions add Delta T.
// Notes: the apparent Sun (VSOP87, precession, nutation, aberration) seen from the observer
//   (parallax) against the apparent sidereal time; the crossing is searched in steps of 20
//   minutes and refined to 0.01 second. Good to a few seconds, also where the Sun only just
//   reaches -18 degrees and its altitude changes slowly.
double Twilight(EphemerisMode mode, double longitude, double latitude, double deltaT_s,
                double jd);

}  // namespace qv

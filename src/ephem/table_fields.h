// The fields that the ephemeris table and the two scan tables write alike: the observer's
// line of the header, the rule under the column heads, the printed time, the places and
// angles, the air mass and the tracking time. Texts are code page 437 (degree sign 248, box
// line 196).
#pragma once

#include <string>

#include "core/settings.h"
#include "platform/base/cp437.h"

namespace qv {

// Added to the UT of a printed time so that cutting the seconds rounds to the minute (days).
inline constexpr double kHalfMinuteDays = 0.000208333;

// " for NAME (  7.250\xF8W, 47.500\xF8N)": the observatory of the settings, the side of the
// longitude (west positive) and of the latitude spelt out.
std::string SiteLine(const InitDataType& settings);

// `count` box lines followed by one blank.
std::string BoxRule(int count);

// An angle (radians) in degrees, `width` characters with `decimals` decimals.
std::string DegreesField(double radians, int width, int decimals);

// "   hh mm.mm": right ascension (radians) as hours and minutes of time with 2 decimals.
// The minutes come from the fraction of the hour and never carry into the hours.
std::string RaField(double ra);
// "  +dd mm.m": declination (radians) as degrees and arcminutes with 1 decimal, without
// carry, as RaField.
std::string DecField(double dec);
// Air mass in 7 characters with 2 decimals, or "   ----" for 0.5 and below (the object is
// below the horizon, where AirMass gives 0).
std::string AirMassField(double airMass);
// The apparent motion (radians per hour) as arcseconds per minute, width 8, 3 decimals.
std::string MotionField(double motion);
// The tracking time: the tracking frequency divided by the motion in arcseconds per minute,
// width 9 with 1 decimal. A motion of exactly 0 has no tracking time: "-" right-aligned.
std::string TrackingField(float trackFreq, double motion);

}  // namespace qv

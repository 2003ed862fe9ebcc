// Unit factors of the reduction routines. Inside the computations angles are radians;
// positions come in as right ascension in hours and declination in degrees.
#pragma once

#include <numbers>

namespace qv {

inline constexpr double kDegToRad = std::numbers::pi / 180.0;
inline constexpr double kHoursToDeg = 15.0;                 // one hour of right ascension
inline constexpr double kHoursToRad = kHoursToDeg * kDegToRad;
inline constexpr double kArcsecPerDeg = 3600.0;
inline constexpr double kArcsecPerHour = kHoursToDeg * kArcsecPerDeg;  // 54000
inline constexpr double kMasToRad = kDegToRad / (3600.0 * 1000.0);  // milliarcseconds
// Arcseconds in a radian to the figures the plate scale has always been given with: the
// scale of a pixel of the camera settings, of a FITS header and of the star chart.
inline constexpr double kArcsecPerRadian = 206264.8;

}  // namespace qv

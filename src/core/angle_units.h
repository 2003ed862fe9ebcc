// Angle units of the whole program. Inside computations angles are radians; positions come
// in and go out as right ascension in hours and declination in degrees.
#pragma once

#include <numbers>

namespace qv {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * kPi;
inline constexpr double kDegToRad = kPi / 180.0;
inline constexpr double kHoursToDeg = 15.0;                 // one hour of right ascension
inline constexpr double kHoursToRad = kHoursToDeg * kDegToRad;
inline constexpr double kArcsecPerDeg = 3600.0;
inline constexpr double kArcsecPerHour = kHoursToDeg * kArcsecPerDeg;  // 54000
inline constexpr double kArcsecToRad = kDegToRad / kArcsecPerDeg;
inline constexpr double kMasToRad = kDegToRad / (3600.0 * 1000.0);  // milliarcseconds
// Arcseconds in a radian to the figures the plate scale has always been given with: the
// scale of a pixel of the camera settings, of a FITS header and of the star chart.
inline constexpr double kArcsecPerRadian = 206264.8;

}  // namespace qv

#include "ephem/mini_sun.h"

#include <cmath>

#include "ephem/constants.h"

namespace qv {

void MiniSun(double jd, double& longitude, double& distance) {
  // Interval from J2000.0 (Julian centuries).
  const double t = (jd - JD2000) / kDaysPerJulianCentury;
  // Mean longitude and mean anomaly (radians).
  const double l0 = (280.46645 + 36000.76983 * t + 0.0003032 * t * t) * kDegToRad;
  const double m =
      (357.5291 + 35999.0503 * t - 0.0001559 * t * t - 0.00000048 * t * t * t) * kDegToRad;
  // Eccentricity of the Earth's orbit.
  const double e = 0.016708617 - 0.000042037 * t - 0.0000001236 * t * t;
  // Equation of the centre (radians).
  const double centre = ((1.9146 - 0.004817 * t - 0.000014 * t * t) * std::sin(m) +
                         (0.019993 - 0.000101 * t) * std::sin(2.0 * m) +
                         0.00029 * std::sin(3.0 * m)) *
                        kDegToRad;
  longitude = std::fmod(l0 + centre, kTwoPi);
  distance = 1.000001018 * (1.0 - e * e) / (1.0 + e * std::cos(m + centre));
}

}  // namespace qv

#include "ephem/sidereal_time.h"

#include <cmath>

#include "ephem/constants.h"

namespace qv {

double SidTime(double jd, float longitude_deg) {
  // Interval from J2000.0 (Julian centuries) for the slow terms.
  const double t = (jd - JD2000) / kDaysPerJulianCentury;
  // Greenwich mean sidereal time (degrees); the linear part is reduced before the small
  // terms are added so they keep their precision.
  double theta = (jd - JD2000) * 360.98564736629 + 280.46061837;
  theta = std::fmod(theta, 360.0);
  theta += 0.000387933 * t * t - t * t * t / 38710000.0;
  // Local sidereal time: west longitudes are behind Greenwich.
  theta -= longitude_deg;
  while (theta < 0.0) theta += 360.0;
  while (theta > 360.0) theta -= 360.0;
  return theta * kDegToRad;
}

}  // namespace qv

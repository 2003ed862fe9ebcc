#include "ephem/sun_angles.h"

#include <cmath>

#include "ephem/angles.h"
#include "ephem/constants.h"
#include "ephem/ecliptic.h"
#include "ephem/mini_sun.h"

namespace qv {

double PATail(double jd, double ra, double dec) {
  double sunLongitude = 0.0, sunDistance = 0.0;
  MiniSun(jd, sunLongitude, sunDistance);
  double sunRa = 0.0, sunDec = 0.0;
  EclAequ(jd, sunLongitude, 0.0, sunRa, sunDec);
  // Position angle of the Sun seen from the body (radians, -pi..pi).
  const double towardSun = ArcTan2(std::cos(sunDec) * std::sin(sunRa - ra),
                                   std::sin(sunDec) * std::cos(dec) -
                                       std::cos(sunDec) * std::sin(dec) * std::cos(sunRa - ra));
  double tail = towardSun - kPi;
  if (tail < 0.0) tail += kTwoPi;
  return tail;
}

double PhaseAngle(double jd, double r, double delta) {
  if (!(r > 0.0 && delta > 0.0)) return 0.0;
  double sunLongitude = 0.0, sunDistance = 0.0;
  MiniSun(jd, sunLongitude, sunDistance);
  return ArcCos((r * r + delta * delta - sunDistance * sunDistance) / (2.0 * r * delta));
}

}  // namespace qv

#include "ephem/sun_angles.h"

#include <cmath>

#include "ephem/angles.h"
#include "ephem/constants.h"
#include "ephem/ecliptic.h"
#include "ephem/mini_sun.h"
#include "ephem/sun_pos2000.h"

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
  // The Earth-Sun distance of the accurate Sun: near the Earth a body's phase angle changes
  // fast with it (the low-precision Sun's 1e-5 AU are a degree at 0.001 AU).
  double x = 0.0, y = 0.0, z = 0.0;
  XYZSun(jd, x, y, z);
  const double sunDistanceSquared = x * x + y * y + z * z;
  return ArcCos((r * r + delta * delta - sunDistanceSquared) / (2.0 * r * delta));
}

}  // namespace qv

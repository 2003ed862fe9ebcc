#include "ephem/twilight.h"

#include <cmath>

#include "ephem/angles.h"
#include "ephem/constants.h"
#include "ephem/ecliptic.h"
#include "ephem/mini_sun.h"
#include "ephem/sidereal_time.h"
#include "platform/base/numeric.h"

namespace qv {

double Twilight(EphemerisMode mode, double longitude, double latitude, double deltaT_s,
                double jd) {
  double sunLongitude = 0.0, sunDistance = 0.0;
  MiniSun(jd, sunLongitude, sunDistance);
  double sunRa = 0.0, sunDec = 0.0;
  EclAequ(jd, sunLongitude, 0.0, sunRa, sunDec);
  // Local sidereal time at the start of the day (radians).
  const double siderealTime = SidTime(jd, static_cast<float>(longitude / kDegToRad));

  // At a pole (where the cosine of the latitude is exactly 0) the Sun keeps its altitude all
  // day and no hour angle exists: handled like any day without twilight.
  const double denominator = std::cos(latitude) * std::cos(sunDec);
  if (denominator != 0.0) {
    const double cosHourAngle =
        (std::sin(kAstronomicalTwilightAltitude) - std::sin(latitude) * std::sin(sunDec)) /
        denominator;
    if (std::fabs(cosHourAngle) < 1.0) {
      const double hourAngle = ArcCos(cosHourAngle);
      const double signedHourAngle = mode == evening ? hourAngle : -hourAngle;
      // Fraction of the day from jd (a turn of sidereal time counted as one day).
      double m = Frac((sunRa - siderealTime + signedHourAngle) / kTwoPi);
      while (m < 0.0) m += 1.0;
      return jd + m;
    }
  }
  return std::trunc(jd) + 0.5 + deltaT_s / kSecondsPerDay;
}

}  // namespace qv

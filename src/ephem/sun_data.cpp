/*
 * Finds the Sun's altitude: the low-precision Sun's longitude goes to right ascension and
 * declination, and Heigth gets the hour angle and the latitude in degrees.
 */
#include "ephem/sun_data.h"

#include "ephem/constants.h"
#include "ephem/ecliptic.h"
#include "ephem/horizon.h"
#include "ephem/mini_sun.h"

namespace qv {

float SunData(double jd, double siderealTime, double latitude) {
  double longitude = 0.0, distance = 0.0;
  MiniSun(jd, longitude, distance);
  double sunRa = 0.0, sunDec = 0.0;
  EclAequ(jd, longitude, 0.0, sunRa, sunDec);
  return static_cast<float>(
      Heigth(siderealTime - sunRa, sunDec, static_cast<float>(latitude / kDegToRad)));
}

}  // namespace qv

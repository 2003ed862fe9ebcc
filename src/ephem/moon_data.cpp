/*
 * Builds the Moon figures of the scan tables: the phase angle from the mean arguments gives the
 * illuminated fraction, and MoonPos turned to the equator by EclAequ gives one place that serves
 * both the Moon's altitude and its angular distance from the object.
 */
#include "ephem/moon_data.h"

#include <cmath>

#include "ephem/angles.h"
#include "ephem/constants.h"
#include "ephem/ecliptic.h"
#include "ephem/horizon.h"
#include "ephem/moon_pos.h"

namespace qv {

double MoonPhaseAngle(double jd) {
  // Interval from J2000.0 (Julian centuries).
  const double t = (jd - JD2000) / kDaysPerJulianCentury;
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  // Mean elongation of the Moon, mean anomalies of the Sun and the Moon (degrees).
  const double d = 297.8502042 + 445267.1115168 * t - 0.00163 * t2 + t3 / 545868.0 -
                   t4 / 113065000.0;
  const double m = 357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000.0;
  const double mMoon = 134.9634114 + 477198.8676313 * t + 0.008997 * t2 + t3 / 69699.0 -
                       t4 / 14712000.0;
  auto sinDeg = [](double degrees) { return std::sin(degrees * kDegToRad); };
  // Phase angle (degrees).
  const double i = 180.0 - d - 6.289 * sinDeg(mMoon) + 2.100 * sinDeg(m) -
                   1.274 * sinDeg(2.0 * d - mMoon) - 0.658 * sinDeg(2.0 * d) -
                   0.214 * sinDeg(2.0 * mMoon) - 0.110 * sinDeg(d);
  // The angle is not reduced to one turn; its only use here is through a cosine, so whole turns do
  // no harm.
  return i * kDegToRad;
}

double MoonIlluminatedFraction(double phaseAngle) {
  // Half of 1 + cos i, in percent: a phase angle of pi/2 gives (1 + 0) * 50 = 50.
  return (1.0 + std::cos(phaseAngle)) * 50.0;
}

void MoonPlace(double jd, double& ra, double& dec) {
  double longitude = 0.0, eclipticLatitude = 0.0, parallax = 0.0;
  MoonPos(jd, longitude, eclipticLatitude, parallax);
  EclAequ(jd, longitude, eclipticLatitude, ra, dec);
}

float MoonDistance(double moonRa, double moonDec, double ra, double dec) {
  return static_cast<float>(ArcCos(std::sin(moonDec) * std::sin(dec) +
                                   std::cos(moonDec) * std::cos(dec) * std::cos(moonRa - ra)));
}

void MoonData(double jd, double siderealTime, double latitude, double ra, double dec,
              float& distance, float& illumination, float& altitude) {
  double moonRa = 0.0, moonDec = 0.0;
  MoonPlace(jd, moonRa, moonDec);
  // The hour angle is the sidereal time less the Moon's right ascension, and the latitude is
  // handed over in degrees as a float.
  altitude = static_cast<float>(
      Heigth(siderealTime - moonRa, moonDec, static_cast<float>(latitude / kDegToRad)));
  distance = MoonDistance(moonRa, moonDec, ra, dec);
  illumination = static_cast<float>(MoonIlluminatedFraction(MoonPhaseAngle(jd)));
}

}  // namespace qv

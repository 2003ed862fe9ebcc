#include "ephem/twilight.h"

#include <algorithm>
#include <cmath>

#include "ephem/angles.h"
#include "ephem/constants.h"
#include "ephem/ecliptic.h"
#include "ephem/nutation.h"
#include "ephem/obliquity.h"
#include "ephem/precession.h"
#include "ephem/sidereal_time.h"
#include "ephem/sun_pos2000.h"

namespace qv {

namespace {

// Constant of aberration (radians): the Sun is seen this much behind its geometric place.
constexpr double kAberration = 20.49552 * kArcsecToRad;
// The Sun's equatorial horizontal parallax at 1 AU (radians).
constexpr double kSolarParallax = 8.794 * kArcsecToRad;
// The day is searched in steps this long (days): shorter than any dip of the Sun below
// -18 degrees and back that matters.
constexpr double kSearchStepDays = 1.0 / 72.0;
// The crossing is refined to this (days): 0.01 second.
constexpr double kCrossingToleranceDays = 1e-7;

// Apparent right ascension and declination of date (radians) and distance (AU) of the Sun
// at TT jd.
void ApparentSun(double jd, double& ra, double& dec, double& distance) {
  double x = 0.0, y = 0.0, z = 0.0;
  XYZSun(jd, x, y, z);
  distance = std::sqrt(x * x + y * y + z * z);
  ra = std::atan2(y, x);
  dec = std::atan2(z, std::hypot(x, y));
  double zeta = 0.0, zAngle = 0.0, theta = 0.0;
  PraecessKonst(JD2000, jd, zeta, zAngle, theta);
  Praecess(zeta, zAngle, theta, ra, dec);
  double longitude = 0.0, latitude = 0.0;
  AequEcl(jd, ra, dec, longitude, latitude);
  double dpsi = 0.0, deps = 0.0;
  Nutation(jd, dpsi, deps);
  longitude += dpsi - kAberration / distance;
  // Back to the equator with the true obliquity of date.
  const double obliquity = Epsilon(jd) + deps;
  ra = std::atan2(std::sin(longitude) * std::cos(obliquity) - std::tan(latitude) * std::sin(obliquity),
                  std::cos(longitude));
  dec = ArcSin(std::sin(latitude) * std::cos(obliquity) +
               std::cos(latitude) * std::sin(obliquity) * std::sin(longitude));
}

// The Sun over one day from 0 h UT: its apparent place at the start, the middle and the end,
// interpolated in between (the parabola through three places half a day apart follows the
// Sun to 0.01"), and the altitude of its centre seen from the observer.
class SunOverTheDay {
 public:
  SunOverTheDay(double jd, double deltaT_s, double longitude, double latitude)
      : jd_(jd), longitude_deg_(static_cast<float>(longitude / kDegToRad)), latitude_(latitude) {
    const double tt = jd + deltaT_s / kSecondsPerDay;
    for (int k = 0; k < 3; ++k) ApparentSun(tt + 0.5 * k, ra_[k], dec_[k], distance_[k]);
    // Unwrapped right ascensions, so that the parabola does not jump at 0 h.
    for (int k = 1; k < 3; ++k) ra_[k] = ra_[k - 1] + std::remainder(ra_[k] - ra_[k - 1], kTwoPi);
    double dpsi = 0.0, deps = 0.0;
    Nutation(tt, dpsi, deps);
    equationOfEquinoxes_ = dpsi * std::cos(Epsilon(tt) + deps);
  }

  // Altitude (radians) of the Sun's centre at the UT instant t, without refraction.
  double Altitude(double t) const {
    const double p = 2.0 * (t - jd_);  // in half days from the start
    const double ra = Interpolate(ra_, p);
    const double dec = Interpolate(dec_, p);
    const double hourAngle = SidTime(t, longitude_deg_) + equationOfEquinoxes_ - ra;
    const double geocentric = ArcSin(std::sin(latitude_) * std::sin(dec) +
                                     std::cos(latitude_) * std::cos(dec) * std::cos(hourAngle));
    return geocentric - kSolarParallax / Interpolate(distance_, p) * std::cos(geocentric);
  }

 private:
  // Lagrange's parabola through the values at 0, 1 and 2, at p.
  static double Interpolate(const double (&values)[3], double p) {
    return values[0] * (p - 1.0) * (p - 2.0) / 2.0 - values[1] * p * (p - 2.0) +
           values[2] * p * (p - 1.0) / 2.0;
  }

  double jd_;
  float longitude_deg_;
  double latitude_;
  double ra_[3] = {}, dec_[3] = {}, distance_[3] = {};
  double equationOfEquinoxes_ = 0.0;
};

}  // namespace

double Twilight(EphemerisMode mode, double longitude, double latitude, double deltaT_s,
                double jd) {
  const SunOverTheDay sun(jd, deltaT_s, longitude, latitude);
  // Above 0 while the Sun is above -18 degrees; the evening wants it going down through 0,
  // the morning going up.
  const double sign = mode == evening ? 1.0 : -1.0;
  auto above = [&](double t) {
    return sign * (sun.Altitude(t) - kAstronomicalTwilightAltitude) >= 0.0;
  };
  double start = jd;
  bool startAbove = above(start);
  const int steps = static_cast<int>(std::ceil(1.0 / kSearchStepDays));
  for (int k = 1; k <= steps; ++k) {
    const double end = std::min(jd + k * kSearchStepDays, jd + 1.0);
    const bool endAbove = above(end);
    if (startAbove && !endAbove) {
      double low = start, high = end;
      while (high - low > kCrossingToleranceDays) {
        const double middle = 0.5 * (low + high);
        (above(middle) ? low : high) = middle;
      }
      // The instant at or just after the crossing, and so before the end of the day.
      return high < jd + 1.0 ? high : low;
    }
    start = end;
    startAbove = endAbove;
  }
  return std::trunc(jd) + 0.5;
}

}  // namespace qv

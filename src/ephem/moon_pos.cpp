#include "ephem/moon_pos.h"

#include <cmath>

#include "ephem/angles.h"
#include "ephem/constants.h"
#include "ephem/series_tables.h"

namespace qv {

namespace {

// Fundamental arguments of the theory (radians) and the eccentricity factor.
struct MoonArguments {
  double meanLongitude;  // L'
  double elongation;     // D
  double sunAnomaly;     // M
  double moonAnomaly;    // M'
  double latitudeArg;    // F
  double a1, a2, a3;     // Venus, Jupiter and flattening terms
  double e;              // decrease of the Earth's orbital eccentricity
};

MoonArguments Arguments(double jd) {
  // Interval from J2000.0 (Julian centuries) and its powers.
  const double t = (jd - JD2000) / kDaysPerJulianCentury;
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double t4 = t3 * t;
  MoonArguments a{};
  a.meanLongitude = (218.3164591 + 481267.88134236 * t - 0.0013268 * t2 + t3 / 538841.0 -
                     t4 / 65194000.0) * kDegToRad;
  a.elongation = (297.8502042 + 445267.1115168 * t - 0.0016300 * t2 + t3 / 545868.0 -
                  t4 / 113065000.0) * kDegToRad;
  a.sunAnomaly = (357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000.0) * kDegToRad;
  a.moonAnomaly = (134.9634114 + 477198.8676313 * t + 0.0089970 * t2 + t3 / 69699.0 -
                   t4 / 14712000.0) * kDegToRad;
  a.latitudeArg = (93.2720993 + 483202.0175273 * t - 0.0034029 * t2 - t3 / 3526000.0 +
                   t4 / 863310000.0) * kDegToRad;
  a.a1 = (119.75 + 131.849 * t) * kDegToRad;
  a.a2 = (53.09 + 479264.29 * t) * kDegToRad;
  a.a3 = (313.45 + 481266.484 * t) * kDegToRad;
  a.e = 1.0 - 0.002516 * t - 0.0000074 * t2;
  return a;
}

// Factor of a term with the multiplier m of the Sun's anomaly: the terms with M shrink
// with the Earth's eccentricity, E for |m| = 1 and E^2 for |m| = 2.
double EccentricityFactor(double m, double e) {
  const double size = std::fabs(m);
  if (size == 1.0) return e;
  if (size == 2.0) return e * e;
  return 1.0;
}

template <typename Term>
double TermArgument(const Term& term, const MoonArguments& a) {
  return term.d * a.elongation + term.m * a.sunAnomaly + term.mPrime * a.moonAnomaly +
         term.f * a.latitudeArg;
}

MoonSums Sums(const MoonArguments& a) {
  MoonSums sums{0.0, 0.0, 0.0};
  for (const MoonDistanceTerm& term : kMoonLongitudeDistance) {
    const double argument = TermArgument(term, a);
    const double factor = EccentricityFactor(term.m, a.e);
    sums.longitude += factor * term.longitude * std::sin(argument);
    sums.distance += factor * term.distance * std::cos(argument);
  }
  for (const MoonLatitudeTerm& term : kMoonLatitude) {
    const double factor = EccentricityFactor(term.m, a.e);
    sums.latitude += factor * term.latitude * std::sin(TermArgument(term, a));
  }
  // Additive terms: Venus (A1), Jupiter (A2) and the Earth's flattening (L' - F, A3).
  const double l = a.meanLongitude;
  const double f = a.latitudeArg;
  sums.longitude += 3958.0 * std::sin(a.a1) + 1962.0 * std::sin(l - f) + 318.0 * std::sin(a.a2);
  sums.latitude += -2235.0 * std::sin(l) + 382.0 * std::sin(a.a3) + 175.0 * std::sin(a.a1 - f) +
                   175.0 * std::sin(a.a1 + f) + 127.0 * std::sin(l - a.moonAnomaly) -
                   115.0 * std::sin(l + a.moonAnomaly);
  return sums;
}

}  // namespace

MoonSums MoonPeriodicSums(double jd) { return Sums(Arguments(jd)); }

void MoonPos(double jd, double& longitude, double& latitude, double& parallax) {
  const MoonArguments a = Arguments(jd);
  const MoonSums sums = Sums(a);
  longitude = std::fmod(a.meanLongitude + sums.longitude / 1000000.0 * kDegToRad, kTwoPi);
  latitude = sums.latitude / 1000000.0 * kDegToRad;
  // Distance from the Earth's centre (km).
  const double distance_km = kMoonMeanDistanceKm + sums.distance / 1000.0;
  parallax = ArcSin(kEarthRadiusKm / distance_km);
}

}  // namespace qv

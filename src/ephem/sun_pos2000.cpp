#include "ephem/sun_pos2000.h"

#include <cmath>
#include <span>

#include "ephem/constants.h"
#include "ephem/series_tables.h"

namespace qv {

namespace {

// Sum of a * cos(b + c * tau) over one series (units of its amplitudes, 1e-8).
double SumSeries(std::span<const Vsop87Term> terms, double tau) {
  double sum = 0.0;
  for (const Vsop87Term& term : terms) sum += term.a * std::cos(term.b + term.c * tau);
  return sum;
}

// Value of a coordinate whose series X0..X5 are multiplied by tau^0..tau^5 (radians or AU),
// summed from the highest power down.
double Evaluate(std::span<const Vsop87Term> x0, std::span<const Vsop87Term> x1,
                std::span<const Vsop87Term> x2, std::span<const Vsop87Term> x3,
                std::span<const Vsop87Term> x4, std::span<const Vsop87Term> x5, double tau) {
  double sum = SumSeries(x5, tau);
  for (std::span<const Vsop87Term> series : {x4, x3, x2, x1, x0}) {
    sum = sum * tau + SumSeries(series, tau);
  }
  return sum;
}

// The small rotation that carries the FK5 equator of the VSOP87 Earth into the ICRS, in which
// the planetary ephemerides and therefore today's orbital elements are given (radians, about
// the x, y and z axes). Fitted by least squares to the Earth of the JPL ephemeris DE405 (as
// ERFA's eraEpv00 represents it) over 1900-2100: without it the Earth lies some 16 km (rms)
// from the ICRS Earth, with it 5 km, which is what eraEpv00 itself promises; 16 km is 2" at
// 0.01 AU.
constexpr double kFk5ToIcrsX = -0.024e-3 * kArcsecToRad;
constexpr double kFk5ToIcrsY = 14.652e-3 * kArcsecToRad;
constexpr double kFk5ToIcrsZ = 18.322e-3 * kArcsecToRad;

}  // namespace

void SunPos2000(double jd, double& longitude, double& latitude, double& distance) {
  // Interval from J2000.0 (Julian millennia).
  const double tau = (jd - JD2000) / kDaysPerJulianMillennium;
  // The Earth's heliocentric coordinates (radians, AU).
  const double l = Evaluate(kEarthL0, kEarthL1, kEarthL2, kEarthL3, kEarthL4, kEarthL5, tau);
  const double b = Evaluate(kEarthB0, kEarthB1, kEarthB2, kEarthB3, kEarthB4, kEarthB5, tau);
  const double r = Evaluate(kEarthR0, kEarthR1, kEarthR2, kEarthR3, kEarthR4, kEarthR5, tau);
  // The Sun seen from the Earth lies in the opposite direction.
  longitude = std::fmod(l + kPi, kTwoPi);
  latitude = -b;
  distance = r;
}

void XYZSun(double jd, double& x, double& y, double& z) {
  double longitude = 0.0;
  double latitude = 0.0;
  double distance = 0.0;
  SunPos2000(jd, longitude, latitude, distance);
  // Rectangular coordinates on the ecliptic of J2000.0 (AU).
  const double xe = distance * std::cos(latitude) * std::cos(longitude);
  const double ye = distance * std::cos(latitude) * std::sin(longitude);
  const double ze = distance * std::sin(latitude);
  // Rotation from the VSOP87 ecliptic to the equator of J2000.0 (FK5).
  const double xf = xe + 0.00000044036 * ye - 0.000000190919 * ze;
  const double yf = -0.000000479966 * xe + 0.917482137087 * ye - 0.397776982902 * ze;
  const double zf = 0.397776982902 * ye + 0.917482137087 * ze;
  // On into the ICRS: v + w x v for the small rotation w.
  x = xf + kFk5ToIcrsY * zf - kFk5ToIcrsZ * yf;
  y = yf + kFk5ToIcrsZ * xf - kFk5ToIcrsX * zf;
  z = zf + kFk5ToIcrsX * yf - kFk5ToIcrsY * xf;
}

}  // namespace qv

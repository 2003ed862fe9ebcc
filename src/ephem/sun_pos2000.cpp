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

// Value of a coordinate whose series X0..X4 are multiplied by tau^0..tau^4 (radians or AU).
double Evaluate(std::span<const Vsop87Term> x0, std::span<const Vsop87Term> x1,
                std::span<const Vsop87Term> x2, std::span<const Vsop87Term> x3,
                std::span<const Vsop87Term> x4, double tau) {
  const double sum =
      SumSeries(x0, tau) +
      tau * (SumSeries(x1, tau) +
             tau * (SumSeries(x2, tau) + tau * (SumSeries(x3, tau) + tau * SumSeries(x4, tau))));
  return sum / 1e8;
}

}  // namespace

void SunPos2000(double jd, double& longitude, double& latitude, double& distance) {
  // Interval from J2000.0 (Julian millennia).
  const double tau = (jd - JD2000) / kDaysPerJulianMillennium;
  // The Earth's heliocentric coordinates (radians, AU).
  const double l = Evaluate(kEarthL0, kEarthL1, kEarthL2, kEarthL3, kEarthL4, tau);
  const double b = Evaluate(kEarthB0, kEarthB1, kEarthB2, kEarthB3, kEarthB4, tau);
  const double r = Evaluate(kEarthR0, kEarthR1, kEarthR2, kEarthR3, kEarthR4, tau);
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
  x = xe + 0.00000044036 * ye - 0.000000190919 * ze;
  y = -0.000000479966 * xe + 0.917482137087 * ye - 0.397776982902 * ze;
  z = 0.397776982902 * ye + 0.917482137087 * ze;
}

}  // namespace qv

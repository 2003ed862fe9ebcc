#include "ephem/orbits/coarse_orbit.h"

#include <cmath>
#include <limits>

#include "ephem/constants.h"
#include "ephem/kepler.h"

namespace qv::orbits {

namespace {

// Kepler's equation in the coarse pass: Newton's method to this tolerance (radians), with a
// cap that only a NaN reaches.
constexpr double kKeplerTolerance = 1e-10;
constexpr int kMaxKeplerSteps = 60;
// The velocity of a parabolic or hyperbolic orbit by the difference over this time (days).
constexpr double kVelocityStepDays = 0.01;

}  // namespace

bool CoarseHeliocentric(const StoredOrbit& record, double sinEps, double cosEps, double jd,
                        SpaceVector& place, SpaceVector& velocity) {
  const double q = record.perihelionAU, e = record.eccentricity;
  if (!(q > 0.0) || !(e >= 0.0) || !std::isfinite(record.perihelionJd)) return false;
  const double i = record.inclination / kStoredAnglesPerDegree * kDegToRad;
  const double node = record.node / kStoredAnglesPerDegree * kDegToRad;
  const double peri = record.perihelionArg / kStoredAnglesPerDegree * kDegToRad;
  // Gaussian vectors P (to perihelion) and Q on the ecliptic, then turned to the equator.
  const double cw = std::cos(peri), sw = std::sin(peri), cn = std::cos(node),
               sn = std::sin(node), ci = std::cos(i), si = std::sin(i);
  const SpaceVector pe{cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si};
  const SpaceVector qe{-sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si};
  const SpaceVector p{pe.x, pe.y * cosEps - pe.z * sinEps, pe.y * sinEps + pe.z * cosEps};
  const SpaceVector qv{qe.x, qe.y * cosEps - qe.z * sinEps, qe.y * sinEps + qe.z * cosEps};
  double x = 0.0, y = 0.0, vx = 0.0, vy = 0.0;  // in the orbit plane
  if (e < 1.0) {
    const double a = q / (1.0 - e);
    const double n = kGauss / (a * std::sqrt(a));  // radians per day
    const double meanAnomaly = std::remainder(n * (jd - record.perihelionJd), kTwoPi);
    double eccentric = e < 0.8 ? meanAnomaly : (meanAnomaly < 0.0 ? -kPi : kPi);
    for (int step = 0; step < kMaxKeplerSteps; ++step) {
      const double change = (eccentric - e * std::sin(eccentric) - meanAnomaly) /
                            (1.0 - e * std::cos(eccentric));
      eccentric -= change;
      if (!(std::fabs(change) > kKeplerTolerance)) break;
    }
    const double cosE = std::cos(eccentric), sinE = std::sin(eccentric);
    const double b = a * std::sqrt(1.0 - e * e);
    const double rate = n / (1.0 - e * cosE);  // dE/dt
    x = a * (cosE - e);
    y = b * sinE;
    vx = -a * sinE * rate;
    vy = b * cosE * rate;
  } else {
    // Parabolic and hyperbolic orbits: the program's own solution, the velocity by difference.
    double nu0 = 0.0, r0 = 0.0, nu1 = 0.0, r1 = 0.0;
    ParabolaEqu(q, e, jd, record.perihelionJd, nu0, r0);
    ParabolaEqu(q, e, jd + kVelocityStepDays, record.perihelionJd, nu1, r1);
    x = r0 * std::cos(nu0);
    y = r0 * std::sin(nu0);
    vx = (r1 * std::cos(nu1) - x) / kVelocityStepDays;
    vy = (r1 * std::sin(nu1) - y) / kVelocityStepDays;
  }
  place = {x * p.x + y * qv.x, x * p.y + y * qv.y, x * p.z + y * qv.z};
  velocity = {vx * p.x + vy * qv.x, vx * p.y + vy * qv.y, vx * p.z + vy * qv.z};
  return std::isfinite(place.x) && std::isfinite(place.y) && std::isfinite(place.z);
}

double Length(const SpaceVector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

float BrightestBound(const StoredOrbit& record, double r, double delta) {
  if (std::isnan(record.absoluteMagnitude)) return std::numeric_limits<float>::infinity();
  if (record.cometType != 0) {
    return static_cast<float>(record.absoluteMagnitude + 5.0 * std::log10(delta) +
                              2.5 * record.slope * std::log10(r));
  }
  return static_cast<float>(record.absoluteMagnitude + 5.0 * std::log10(r * delta));
}

}  // namespace qv::orbits

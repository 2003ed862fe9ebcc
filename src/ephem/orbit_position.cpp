#include "ephem/orbit_position.h"

#include <cmath>

#include "ephem/angles.h"
#include "ephem/constants.h"
#include "ephem/equinox.h"
#include "ephem/kepler.h"
#include "ephem/observer.h"
#include "ephem/sun_pos2000.h"

namespace qv {

namespace {

// The light-time iteration stops when two successive distances differ by less (AU).
constexpr double kLightTimeTolerance = 0.0001;
// It converges in two or three passes (the correction shrinks by the body's speed over the
// speed of light each pass); the cap only guards against a NaN, which never converges.
constexpr int kMaxLightTimePasses = 20;

}  // namespace

double MinorPlanetMagnitude(double h, double g, double r, double delta, double sunDistance) {
  // Phase angle Sun-body-observer (radians) and the two phase functions.
  const double beta =
      ArcCos((r * r + delta * delta - sunDistance * sunDistance) / (2.0 * r * delta));
  const double tau = Tan(beta / 2.0);
  const double phi1 = std::exp(-3.33 * Pwr(tau, 0.63));
  const double phi2 = std::exp(-1.87 * Pwr(tau, 1.22));
  return h + 5.0 * std::log10(r * delta) - 2.5 * std::log10((1.0 - g) * phi1 + g * phi2);
}

double CometMagnitude(double m0, double k, double r, double delta) {
  return m0 + 5.0 * std::log10(delta) + k * std::log10(r);
}

bool OrbitType::Position(bool topocentric, double jd, double longitude, double latitude,
                         double height, double deltaT_s, double& ra, double& dec, double& r,
                         double& delta, float& elongation, float& magnitude) {
  // The Sun from the Earth's centre or from the observer, equator of J2000.0 (AU).
  double X = 0.0, Y = 0.0, Z = 0.0;
  XYZSun(jd, X, Y, Z);
  if (topocentric) Parallax(jd, deltaT_s, longitude, latitude, height, X, Y, Z);
  return PositionFromSun(jd, X, Y, Z, ra, dec, r, delta, elongation, magnitude);
}

bool OrbitType::PositionFromSun(double jd, double X, double Y, double Z, double& ra, double& dec,
                                double& r, double& delta, float& elongation, float& magnitude) {
  if (!HasComputableOrbit()) {
    ra = dec = r = delta = 0.0;
    elongation = magnitude = 0.0f;
    return false;
  }
  if (T0 != 2000.0f) ChangeAequinox(EquinoxJulianDate(T0), JD2000);

  const double sunDistance = std::sqrt(X * X + Y * Y + Z * Z);

  const bool elliptic = e < kNearParabolicEccentricity;
  const double a = elliptic ? q / (1.0 - e) : 0.0;               // semimajor axis (AU)
  const double n = elliptic ? kGaussDegreesPerDay / (a * std::sqrt(a)) : 0.0;  // degrees/day

  // Light time: the body is seen where it was when the light left it.
  double t = jd;
  double xi = 0.0, eta = 0.0, zeta = 0.0;  // body from the observer (AU)
  double distance = 0.0, previousDistance = 0.0, radius = 0.0;
  double geometricDistance = 0.0, geometricRadius = 0.0;
  int passes = 0;
  do {
    previousDistance = distance;
    double trueAnomaly = 0.0;
    if (elliptic) {
      KeplerEqu((t - Tp) * n * kDegToRad, a, e, trueAnomaly, radius);
    } else {
      ParabolaEqu(q, e, t, Tp, trueAnomaly, radius);
    }
    xi = X + radius * a2 * std::sin(A1 + w + trueAnomaly);
    eta = Y + radius * b2 * std::sin(B1 + w + trueAnomaly);
    zeta = Z + radius * c2 * std::sin(C1 + w + trueAnomaly);
    distance = std::sqrt(xi * xi + eta * eta + zeta * zeta);
    if (passes == 0) {
      geometricDistance = distance;
      geometricRadius = radius;
    }
    ++passes;
    t = jd - kLightTimeDaysPerAU * distance;
  } while (!(std::fabs(distance - previousDistance) < kLightTimeTolerance) &&
           passes < kMaxLightTimePasses);

  ra = ArcTan2(eta, xi);
  if (ra < 0.0) ra += kTwoPi;
  dec = std::atan(zeta / std::sqrt(xi * xi + eta * eta));

  magnitude = static_cast<float>(
      Comet ? CometMagnitude(m0, kmag, radius, distance)
            : MinorPlanetMagnitude(m0, kmag, radius, distance, sunDistance));
  r = geometricRadius;
  delta = geometricDistance;
  elongation = static_cast<float>(
      ArcCos((sunDistance * sunDistance + delta * delta - r * r) / (2.0 * sunDistance * delta)));
  return true;
}

bool OrbitType::TopocentricPos(double jd, double longitude, double latitude, double height,
                               double deltaT_s, double& ra, double& dec, double& r,
                               double& delta, float& elongation, float& magnitude) {
  return Position(true, jd, longitude, latitude, height, deltaT_s, ra, dec, r, delta,
                  elongation, magnitude);
}

bool OrbitType::GeocentricPos(double jd, double& ra, double& dec, double& r, double& delta,
                              float& elongation, float& magnitude) {
  return Position(false, jd, 0.0, 0.0, 0.0, 0.0, ra, dec, r, delta, elongation, magnitude);
}

}  // namespace qv

/*
 * Converts between heliocentric states on the J2000.0 equator and perihelion elements on the
 * J2000.0 ecliptic. StateToElements rotates the state onto the ecliptic and forms the angular
 * momentum and eccentricity vectors. It reads q, e, i, node and perihelion argument from them, and
 * gets Tp from the anomaly by the ellipse, hyperbola or Barker formula. ElementsToState solves for
 * the anomaly and rotates the orbit-plane state back. Both directions use the same J2000.0
 * obliquity, so each undoes the other's rotation.
 */
#include "orbit_fit/state_elements.h"

#include <cmath>

#include "ephem/constants.h"
#include "ephem/equinox.h"
#include "ephem/kepler.h"
#include "ephem/obliquity.h"
#include "ephem/orbit_position.h"
#include "orbit_fit/two_body.h"

namespace qv::orbit_fit {

namespace {

// Below this distance of e from 1 the time from perihelion comes from Barker's equation: the
// ellipse's and hyperbola's formulas divide by 1 - e.
constexpr double kParabolicBand = 1e-6;
// Below these an inclination or an eccentricity leaves its angle undefined (radians; none).
constexpr double kNoInclination = 1e-11;
constexpr double kNoEccentricity = 1e-11;

// fmod keeps the sign of its input, so -0.5 becomes 2 pi - 0.5.
double Wrapped(double angle) {
  angle = std::fmod(angle, kTwoPi);
  return angle < 0.0 ? angle + kTwoPi : angle;
}

}  // namespace

Vector3 EclipticToEquatorial(const Vector3& v) {
  const double eps = Epsilon(JD2000);
  return {v.x, v.y * std::cos(eps) - v.z * std::sin(eps), v.y * std::sin(eps) + v.z * std::cos(eps)};
}

Vector3 EquatorialToEcliptic(const Vector3& v) {
  const double eps = Epsilon(JD2000);
  // The transpose of the rotation above, about the x axis that points to the equinox.
  return {v.x, v.y * std::cos(eps) + v.z * std::sin(eps), -v.y * std::sin(eps) + v.z * std::cos(eps)};
}

OrbitType StateToElements(const State& state, double epochJd) {
  const double mu = SunGravitationalParameter();
  const Vector3 r = EquatorialToEcliptic(state.position);
  const Vector3 v = EquatorialToEcliptic(state.velocity);
  const double radius = r.Norm();
  const Vector3 h = r.Cross(v);
  const double hNorm = h.Norm();
  const Vector3 eVector = v.Cross(h) * (1.0 / mu) - r * (1.0 / radius);
  const double e = eVector.Norm();

  OrbitType elements;
  elements.T0 = 2000.0f;
  elements.JDEpoch = epochJd;
  elements.e = e;
  // q = p / (1 + e) with p = h^2 / mu: a circle of radius 1 with speed sqrt(mu) gives h =
  // sqrt(mu), e = 0 and q = 1.
  elements.q = hNorm * hNorm / mu / (1.0 + e);
  // Clamped because rounding can push h.z / |h| past ±1, where acos would give NaN.
  elements.i = std::acos(std::fmax(-1.0, std::fmin(1.0, h.z / hNorm)));
  // The cross product of the ecliptic pole with h.
  const Vector3 node{-h.y, h.x, 0.0};  // towards the ascending node
  const double nodeNorm = node.Norm();
  // Both tests are relative to |h|, so they do not depend on the size of the orbit.
  elements.o = nodeNorm > kNoInclination * hNorm ? Wrapped(std::atan2(node.y, node.x)) : 0.0;
  const Vector3 nodeUnit = nodeNorm > kNoInclination * hNorm ? node * (1.0 / nodeNorm) : Vector3{1.0, 0.0, 0.0};
  // Angles in the orbit plane are measured from the node towards the motion.
  const Vector3 inPlane = (h * (1.0 / hNorm)).Cross(nodeUnit);
  auto planeAngle = [&](const Vector3& d) { return std::atan2(d.Dot(inPlane), d.Dot(nodeUnit)); };
  elements.w = e > kNoEccentricity ? Wrapped(planeAngle(eVector)) : 0.0;
  // The angle from the node to the body, minus the angle to perihelion.
  const double trueAnomaly = planeAngle(r) - elements.w;

  // Time from perihelion (days).
  double sinceperihelion = 0.0;
  if (std::fabs(e - 1.0) < kParabolicBand) {
    const double d = std::tan(trueAnomaly / 2.0);
    // t = sqrt(2 q^3 / mu) (D + D^3 / 3) with D = tan(v / 2).
    sinceperihelion = std::sqrt(2.0 * elements.q * elements.q * elements.q / mu) * (d + d * d * d / 3.0);
  } else if (e < 1.0) {
    const double a = elements.q / (1.0 - e);
    // atan keeps E within ±pi, so the time is within half a period of perihelion and negative
    // before it.
    const double E = 2.0 * std::atan(std::sqrt((1.0 - e) / (1.0 + e)) * std::tan(trueAnomaly / 2.0));
    sinceperihelion = (E - e * std::sin(E)) / std::sqrt(mu / (a * a * a));
  } else {
    const double a = elements.q / (e - 1.0);
    const double H = 2.0 * std::atanh(std::sqrt((e - 1.0) / (e + 1.0)) * std::tan(trueAnomaly / 2.0));
    sinceperihelion = (e * std::sinh(H) - H) / std::sqrt(mu / (a * a * a));
  }
  elements.Tp = epochJd - sinceperihelion;
  elements.InitVectors();
  elements.Valid = elements.HasComputableOrbit();
  return elements;
}

State ElementsToState(const OrbitType& given, double jd) {
  OrbitType elements = given;
  // Changed only in the copy, so the caller's elements keep their equinox.
  if (elements.T0 != 2000.0f) elements.ChangeAequinox(EquinoxJulianDate(elements.T0), JD2000);
  const double mu = SunGravitationalParameter();
  const double e = elements.e;
  double trueAnomaly = 0.0, radius = 0.0;
  if (e < kNearParabolicEccentricity) {
    const double a = elements.q / (1.0 - e);
    KeplerEqu((jd - elements.Tp) * MeanMotion(a), a, e, trueAnomaly, radius);
  } else {
    ParabolaEqu(elements.q, e, jd, elements.Tp, trueAnomaly, radius);
  }
  // Position and velocity in the orbit plane, x towards perihelion.
  const double p = elements.q * (1.0 + e);
  // The velocity in the plane is sqrt(mu / p) times (-sin v, e + cos v).
  const double speedScale = std::sqrt(mu / p);
  const Vector3 planePosition{radius * std::cos(trueAnomaly), radius * std::sin(trueAnomaly), 0.0};
  const Vector3 planeVelocity{-speedScale * std::sin(trueAnomaly), speedScale * (e + std::cos(trueAnomaly)), 0.0};
  // Rotations by w, i and o onto the ecliptic.
  auto toEcliptic = [&](const Vector3& v) {
    const double cw = std::cos(elements.w), sw = std::sin(elements.w);
    const double ci = std::cos(elements.i), si = std::sin(elements.i);
    const double co = std::cos(elements.o), so = std::sin(elements.o);
    // Turns by w about the pole, tilts by i about the node line, then turns by o.
    const Vector3 a{cw * v.x - sw * v.y, sw * v.x + cw * v.y, 0.0};
    const Vector3 b{a.x, ci * a.y, si * a.y};
    return Vector3{co * b.x - so * b.y, so * b.x + co * b.y, b.z};
  };
  return {EclipticToEquatorial(toEcliptic(planePosition)), EclipticToEquatorial(toEcliptic(planeVelocity))};
}

}  // namespace qv::orbit_fit

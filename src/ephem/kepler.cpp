#include "ephem/kepler.h"

#include <algorithm>
#include <cmath>

#include "ephem/constants.h"
#include "platform/base/program_end.h"

namespace qv {

namespace {

// Both solvers stop when a correction is smaller than this (radians, or units of s).
constexpr double kTolerance = 1e-13;
// Newton's method in its bracket converges for every e < 1 long before this many steps.
constexpr int kMaxKeplerSteps = 2000;
// Limits of the near-parabolic series: series terms, outer passes, size of one term.
constexpr int kMaxSeriesTerms = 50;
constexpr int kMaxOuterPasses = 50;
constexpr double kMaxSeriesTerm = 2000.0;
// Newton's method for the cubic of s and for the hyperbolic Kepler equation needs a few
// dozen steps at most from the starting values used; this many only happen on a NaN.
constexpr int kMaxNewtonSteps = 100;

// Whether two successive values agree. Written so that a NaN never counts as converged.
bool Converged(double value, double previous) {
  return std::fabs(value - previous) < kTolerance * std::max(1.0, std::fabs(value));
}

// Solves E - e sin E = M (M in [-pi, pi]) by Newton's method from E = M, kept inside a
// bracket of the root. False when the steps do not fall below the tolerance within the step
// limit (only a NaN does that).
bool EccentricAnomaly(double M, double e, double& E) {
  // The equation is odd in E and M: solve it for |M| and give E the sign of M. For M in
  // [0, pi] the root lies in [M, min(M + e, pi)], since 0 <= e sin E <= e there.
  const double m = std::fabs(M);
  double low = m;
  double high = std::min(m + e, kPi);
  E = m;
  double dE = 0.0;
  int count = 0;
  do {
    const double residual = m + e * std::sin(E) - E;  // > 0 below the root, < 0 above it
    if (residual > 0.0) low = E;
    if (residual < 0.0) high = E;
    dE = residual / (1.0 - e * std::cos(E));
    // Near e = 1 and far from perihelion a Newton step from E = M can leap far beyond the
    // root, and the steps then wander without end; such a step is replaced by halving the
    // bracket. Wherever Newton's method stays inside, the steps are exactly its own.
    if (E + dE < low || E + dE > high) dE = (low + high) / 2.0 - E;
    E += dE;
    ++count;
  } while (!(std::fabs(dE) < kTolerance) && count <= kMaxKeplerSteps);
  E = std::copysign(E, M);
  return count <= kMaxKeplerSteps;
}

// Solves e sinh H - H = M (e > 1) by Newton's method. False when it does not converge.
bool HyperbolicAnomaly(double M, double e, double& H) {
  // The function is odd, increasing, and convex for H > 0: Newton's method started beyond the
  // root approaches it from that side without overshooting. Both starting values lie beyond
  // it, since e sinh H - H >= (e - 1) sinh H and >= e H^3 / 6; the first is close when M is
  // large, the second when e is close to 1 and M small.
  const double start = std::min(std::asinh(std::fabs(M) / (e - 1.0)),
                                std::cbrt(6.0 * std::fabs(M) / e));
  H = std::copysign(start, M);
  for (int step = 0; step < kMaxNewtonSteps; ++step) {
    const double previous = H;
    H -= (e * std::sinh(H) - H - M) / (e * std::cosh(H) - 1.0);
    if (Converged(H, previous)) return true;
  }
  return false;
}

// The right-hand side w of s^3/3 + s = w, corrected for e != 1 by Landgraf's series. False
// when the series does not converge within its limits.
bool SeriesRightHandSide(double W, double gamma, double s, double& w) {
  const double y = s * s;
  double g = -y * s;
  w = W + 2.0 * gamma * s * y / 3.0;
  double z = 1.0;
  double f = 0.0;
  do {
    z += 1.0;
    g = -g * gamma * y;
    f = g * (z - (z + 1.0) * gamma) / (2.0 * z + 1.0);
    w += f;
    if (z > kMaxSeriesTerms || std::fabs(f) > kMaxSeriesTerm) return false;
  } while (!(std::fabs(f) < kTolerance));
  return true;
}

// Solves s^3/3 + s = w by Newton's method, starting from s.
bool SolveCubic(double w, double& s) {
  for (int step = 0; step < kMaxNewtonSteps; ++step) {
    const double previous = s;
    s = (2.0 * s * s * s / 3.0 + w) / (s * s + 1.0);
    if (Converged(s, previous)) return true;
  }
  return false;
}

// Landgraf's near-parabolic solution: s = tan(nu / 2). False when it does not converge,
// which happens far from perihelion on orbits clearly away from e = 1.
bool NearParabolicSolution(double q, double e, double t, double tp, double& s) {
  // Time from perihelion scaled by the orbit (W = 0.0364911624 (t - tp) / (3 q^1.5) for e = 1).
  const double Q = kGauss * std::sqrt((1.0 + e) / q) / (2.0 * q);
  const double W = Q * (t - tp);

  // Starting value: the solution of the parabola (Meeus eq. 34.1).
  const double x = std::atan(2.0 / (3.0 * std::fabs(W)));
  s = std::atan(std::exp(std::log(std::tan(x / 2.0)) / 3.0));
  s = 2.0 / std::tan(2.0 * s);
  if (tp > t) s = -s;

  const double gamma = (1.0 - e) / (1.0 + e);
  int passes = 0;
  double previous = 0.0;
  do {
    previous = s;
    double w = 0.0;
    if (!SeriesRightHandSide(W, gamma, s, w)) return false;
    if (++passes > kMaxOuterPasses) return false;
    if (!SolveCubic(w, s)) return false;
  } while (!Converged(s, previous));
  return true;
}

}  // namespace

void KeplerEqu(double meanAnomaly, double a, double e, double& trueAnomaly, double& r) {
  double E = 0.0;
  if (!EccentricAnomaly(std::remainder(meanAnomaly, kTwoPi), e, E)) {
    EndProgram(kKeplerFailureMessage);
  }
  trueAnomaly = 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::sin(E / 2.0) /
                                std::cos(E / 2.0));
  r = a * (1.0 - e * std::cos(E));
}

void ParabolaEqu(double q, double e, double t, double tp, double& trueAnomaly, double& r) {
  if (t == tp) {
    trueAnomaly = 0.0;
    r = q;
    return;
  }
  double s = 0.0;
  if (NearParabolicSolution(q, e, t, tp, s)) {
    trueAnomaly = 2.0 * std::atan(s);
    r = q * (1.0 + e) / (1.0 + e * std::cos(trueAnomaly));
  } else if (e < 1.0) {
    // Far out on an ellipse: Kepler's equation.
    const double a = q / (1.0 - e);
    const double M = std::remainder(kGauss * (t - tp) / (a * std::sqrt(a)), kTwoPi);
    double E = 0.0;
    if (!EccentricAnomaly(M, e, E)) EndProgram(kParabolaFailureMessage);
    trueAnomaly = 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(E / 2.0));
    r = a * (1.0 - e * std::cos(E));
  } else if (e > 1.0) {
    // Far out on a hyperbola: the hyperbolic Kepler equation.
    const double a = q / (e - 1.0);
    double H = 0.0;
    if (!HyperbolicAnomaly(kGauss * (t - tp) / (a * std::sqrt(a)), e, H)) {
      EndProgram(kParabolaFailureMessage);
    }
    trueAnomaly = 2.0 * std::atan(std::sqrt((e + 1.0) / (e - 1.0)) * std::tanh(H / 2.0));
    r = a * (e * std::cosh(H) - 1.0);
  } else {
    // The series of the parabola itself has no terms: only a NaN gets here.
    EndProgram(kParabolaFailureMessage);
  }
  if (trueAnomaly < 0.0) trueAnomaly += kTwoPi;
}

}  // namespace qv

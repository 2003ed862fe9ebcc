#include "ephem/kepler.h"

#include <algorithm>
#include <cmath>

#include "ephem/constants.h"
#include "platform/base/program_end.h"

namespace qv {

namespace {

// Both solvers stop when a correction is smaller than this (radians, or units of s).
constexpr double kTolerance = 1e-13;
// Newton's method from E = M converges for every e < 0.98 long before this many steps.
constexpr int kMaxKeplerSteps = 2000;
// Limits of the near-parabolic solution: series terms, outer passes, size of one term.
constexpr int kMaxSeriesTerms = 50;
constexpr int kMaxOuterPasses = 50;
constexpr double kMaxSeriesTerm = 2000.0;
// The cubic for s converges quadratically; this many steps only happen on a NaN.
constexpr int kMaxCubicSteps = 100;

// Whether two successive values of s agree. The comparison is written so that a NaN never
// counts as converged.
bool Converged(double s, double previous) {
  return std::fabs(s - previous) < kTolerance * std::max(1.0, std::fabs(s));
}

// One pass of the series: w, the right-hand side of s^3/3 + s = w corrected for e != 1.
double SeriesRightHandSide(double W, double gamma, double s) {
  const double y = s * s;
  double g = -y * s;
  double w = W + 2.0 * gamma * s * y / 3.0;
  double z = 1.0;
  double f = 0.0;
  do {
    z += 1.0;
    g = -g * gamma * y;
    f = g * (z - (z + 1.0) * gamma) / (2.0 * z + 1.0);
    w += f;
    if (z > kMaxSeriesTerms || std::fabs(f) > kMaxSeriesTerm) EndProgram(kParabolaFailureMessage);
  } while (!(std::fabs(f) < kTolerance));
  return w;
}

// Solves s^3/3 + s = w by Newton's method, starting from s.
double SolveCubic(double w, double s) {
  for (int step = 0; step < kMaxCubicSteps; ++step) {
    const double previous = s;
    s = (2.0 * s * s * s / 3.0 + w) / (s * s + 1.0);
    if (Converged(s, previous)) return s;
  }
  EndProgram(kParabolaFailureMessage);
}

}  // namespace

void KeplerEqu(double meanAnomaly, double a, double e, double& trueAnomaly, double& r) {
  const double M = std::remainder(meanAnomaly, kTwoPi);
  double E = M;
  double dE = 0.0;
  int count = 0;
  do {
    dE = (M + e * std::sin(E) - E) / (1.0 - e * std::cos(E));
    E += dE;
    ++count;
  } while (!(std::fabs(dE) < kTolerance) && count <= kMaxKeplerSteps);
  if (count > kMaxKeplerSteps) EndProgram(kKeplerFailureMessage);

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
  // Time from perihelion scaled by the orbit (W = 0.0364911624 (t - tp) / (3 q^1.5) for e = 1).
  const double Q = kGauss * std::sqrt((1.0 + e) / q) / (2.0 * q);
  const double W = Q * (t - tp);

  // Starting value: the solution of the parabola, s = tan(nu / 2) (Meeus eq. 34.1).
  const double x = std::atan(2.0 / (3.0 * std::fabs(W)));
  double s = std::atan(std::exp(std::log(std::tan(x / 2.0)) / 3.0));
  s = 2.0 / std::tan(2.0 * s);
  if (tp > t) s = -s;

  const double gamma = (1.0 - e) / (1.0 + e);
  int passes = 0;
  double previous = 0.0;
  do {
    previous = s;
    const double w = SeriesRightHandSide(W, gamma, s);
    if (++passes > kMaxOuterPasses) EndProgram(kParabolaFailureMessage);
    s = SolveCubic(w, s);
  } while (!Converged(s, previous));

  trueAnomaly = 2.0 * std::atan(s);
  r = q * (1.0 + e) / (1.0 + e * std::cos(trueAnomaly));
  if (trueAnomaly < 0.0) trueAnomaly += kTwoPi;
}

}  // namespace qv

#include "orbit_fit/two_body.h"

#include <cmath>

#include "ephem/constants.h"

namespace qv::orbit_fit {

namespace {

// Laguerre-Conway converges in a handful of steps; this many only on a NaN or a state far
// beyond any orbit.
constexpr int kMaxSteps = 60;
// Relative tolerance on the universal anomaly.
constexpr double kTolerance = 1e-14;
// Degree of the Laguerre step (5, as Conway advises).
constexpr double kLaguerreDegree = 5.0;

// Stumpff's functions c2(z) = (1 - cos sqrt z) / z and c3(z) = (sqrt z - sin sqrt z) / z^1.5,
// with their series near z = 0 where the closed forms lose every digit.
void Stumpff(double z, double& c2, double& c3) {
  if (std::fabs(z) < 1e-3) {
    c2 = 0.5 - z / 24.0 + z * z / 720.0 - z * z * z / 40320.0;
    c3 = 1.0 / 6.0 - z / 120.0 + z * z / 5040.0 - z * z * z / 362880.0;
  } else if (z > 0.0) {
    const double s = std::sqrt(z);
    c2 = (1.0 - std::cos(s)) / z;
    c3 = (s - std::sin(s)) / (z * s);
  } else {
    const double s = std::sqrt(-z);
    c2 = (std::cosh(s) - 1.0) / (-z);
    c3 = (std::sinh(s) - s) / (-z * s);
  }
}

}  // namespace

double SunGravitationalParameter() { return kGauss * kGauss; }

bool Propagate(const State& state, double dt, State& result) {
  const double mu = SunGravitationalParameter();
  const double sqrtMu = std::sqrt(mu);
  const double r0 = state.position.Norm();
  const double v0sq = state.velocity.Dot(state.velocity);
  const double sigma0 = state.position.Dot(state.velocity) / sqrtMu;
  const double alpha = 2.0 / r0 - v0sq / mu;  // 1/a; negative on a hyperbola

  // Start: the mean-motion guess on an ellipse, the near-perihelion guess otherwise.
  double chi = alpha > 0.0 ? sqrtMu * dt * alpha : sqrtMu * dt / r0;
  double c2 = 0.0, c3 = 0.0;
  bool converged = false;
  for (int step = 0; step < kMaxSteps; ++step) {
    const double z = alpha * chi * chi;
    Stumpff(z, c2, c3);
    // F(chi) = r0 chi + sigma0 chi^2 c2 + (1 - alpha r0) chi^3 c3 - sqrt(mu) dt, and F' = r.
    const double f = r0 * chi + sigma0 * chi * chi * c2 + (1.0 - alpha * r0) * chi * chi * chi * c3 - sqrtMu * dt;
    const double df = r0 + sigma0 * chi * (1.0 - z * c3) + (1.0 - alpha * r0) * chi * chi * c2;
    const double ddf = sigma0 * (1.0 - z * c2) + (1.0 - alpha * r0) * chi * (1.0 - z * c3);
    const double n = kLaguerreDegree;
    const double root = std::sqrt(std::fabs((n - 1.0) * (n - 1.0) * df * df - n * (n - 1.0) * f * ddf));
    const double denominator = df + std::copysign(root, df);
    if (denominator == 0.0 || !std::isfinite(denominator)) return false;
    const double delta = n * f / denominator;
    chi -= delta;
    if (!(std::fabs(delta) >= kTolerance * std::fmax(1.0, std::fabs(chi)))) {
      converged = std::isfinite(chi);
      break;
    }
  }
  if (!converged) return false;
  const double z = alpha * chi * chi;
  Stumpff(z, c2, c3);
  // Lagrange's coefficients.
  const double f = 1.0 - chi * chi * c2 / r0;
  const double g = dt - chi * chi * chi * c3 / sqrtMu;
  result.position = state.position * f + state.velocity * g;
  const double r = result.position.Norm();
  const double fDot = sqrtMu / (r * r0) * chi * (z * c3 - 1.0);
  const double gDot = 1.0 - chi * chi * c2 / r;
  result.velocity = state.position * fDot + state.velocity * gDot;
  return std::isfinite(r) && r > 0.0;
}

}  // namespace qv::orbit_fit

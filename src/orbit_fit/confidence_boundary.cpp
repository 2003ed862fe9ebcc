#include "orbit_fit/confidence_boundary.h"

#include <cmath>
#include <random>

namespace qv::orbit_fit {

namespace {

// Bisection steps on a ray: the boundary's distance to 1/64 of the bracket.
constexpr int kBisections = 6;
// A ray is followed out to this many times the linear boundary before it is given up (a
// direction the observations hardly bind).
constexpr double kMaxStretch = 8.0;
// The fixed seed of the rays' directions.
constexpr unsigned kRaySeed = 53;

double ChiSquare(const std::vector<PreparedObservation>& observations, const std::vector<bool>& use,
                 const Vector6& x, double epochJd) {
  std::vector<double> residuals;
  if (!WeightedResiduals(observations, use, AsState(x), epochJd, residuals)) return HUGE_VAL;
  double sum = 0.0;
  for (double r : residuals) sum += r * r;
  return sum;
}

// The lower Cholesky factor of the covariance (rows of zeros past a vanishing pivot).
Matrix6 CholeskyFactor(const Matrix6& c) {
  Matrix6 l{};
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j <= i; ++j) {
      double sum = c[i][j];
      for (int k = 0; k < j; ++k) sum -= l[i][k] * l[j][k];
      l[i][j] = i == j ? std::sqrt(std::max(sum, 0.0)) : (l[j][j] > 0.0 ? sum / l[j][j] : 0.0);
    }
  }
  return l;
}

// Traces `rays` rays from `centre` in the directions of `covariance` to the sum of squares
// `target`, adding the boundary's points and the best orbit met to `boundary`.
void TraceFrom(const std::vector<PreparedObservation>& observations, const std::vector<bool>& use, double epochJd,
               const State& centre, const Matrix6& covariance, int rays, double target, std::mt19937& random,
               ConfidenceBoundary& boundary) {
  const Vector6 origin = AsVector(centre);
  const Matrix6 l = CholeskyFactor(covariance);
  std::normal_distribution<double> normal;
  for (int ray = 0; ray < rays; ++ray) {
    // A direction evenly spread over the sphere, scaled to the linear 3-sigma boundary.
    Vector6 u{};
    double length = 0.0;
    for (double& value : u) {
      value = normal(random);
      length += value * value;
    }
    Vector6 step{};
    for (int i = 0; i < 6; ++i) {
      for (int k = 0; k <= i; ++k) step[i] += l[i][k] * u[k] * 3.0 / std::sqrt(length);
    }
    auto at = [&](double t) {
      Vector6 x = origin;
      for (int i = 0; i < 6; ++i) x[i] += t * step[i];
      return x;
    };
    auto evaluate = [&](double t) {
      const double value = ChiSquare(observations, use, at(t), epochJd);
      if (value < boundary.bestChiSquare) {
        boundary.bestChiSquare = value;
        boundary.best = AsState(at(t));
      }
      return value;
    };
    // Bracket the boundary: double the distance until the sum of squares passes the target.
    double inside = 0.0, outside = 1.0;
    double value = evaluate(outside);
    while (value < target && outside < kMaxStretch) {
      inside = outside;
      outside *= 2.0;
      value = evaluate(outside);
    }
    // A direction the observations hardly bind: the region reaches at least this far.
    if (value < target) {
      boundary.points.push_back(AsState(at(outside)));
      continue;
    }
    for (int bisection = 0; bisection < kBisections; ++bisection) {
      const double middle = (inside + outside) / 2.0;
      (evaluate(middle) < target ? inside : outside) = middle;
    }
    boundary.points.push_back(AsState(at(outside)));
  }
}

}  // namespace

ConfidenceBoundary TraceBoundary(const std::vector<PreparedObservation>& observations, const LeastSquaresFit& fit,
                                 const std::vector<VariationPoint>& line, int rays, int raysPerPoint) {
  ConfidenceBoundary boundary;
  std::vector<bool> use(observations.size());
  for (std::size_t k = 0; k < observations.size(); ++k) use[k] = !fit.residuals[k].rejected;
  boundary.nominalChiSquare = boundary.bestChiSquare = ChiSquare(observations, use, AsVector(fit.state), fit.epochJd);
  boundary.best = fit.state;
  const double target = boundary.nominalChiSquare + kBoundaryChiSquare;
  std::mt19937 random(kRaySeed);
  TraceFrom(observations, use, fit.epochJd, fit.state, fit.covariance, rays, target, random, boundary);
  for (const VariationPoint& point : line) {
    // The nominal is traced already; a point beyond the boundary has no inside to start from.
    if (point.sigma == 0.0 || point.chiSquare >= target) continue;
    TraceFrom(observations, use, fit.epochJd, point.state, point.covariance, raysPerPoint, target, random, boundary);
  }
  return boundary;
}

}  // namespace qv::orbit_fit

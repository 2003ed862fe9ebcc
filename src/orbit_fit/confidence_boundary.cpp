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

}  // namespace

ConfidenceBoundary TraceBoundary(const std::vector<PreparedObservation>& observations, const LeastSquaresFit& fit,
                                 int rays) {
  ConfidenceBoundary boundary;
  std::vector<bool> use(observations.size());
  for (std::size_t k = 0; k < observations.size(); ++k) use[k] = !fit.residuals[k].rejected;
  const Vector6 nominal = AsVector(fit.state);
  boundary.nominalChiSquare = boundary.bestChiSquare = ChiSquare(observations, use, nominal, fit.epochJd);
  boundary.best = fit.state;
  const Matrix6 l = CholeskyFactor(fit.covariance);
  std::mt19937 random(kRaySeed);
  std::normal_distribution<double> normal;
  const double target = boundary.nominalChiSquare + kBoundaryChiSquare;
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
      Vector6 x = nominal;
      for (int i = 0; i < 6; ++i) x[i] += t * step[i];
      return x;
    };
    // Bracket the boundary: double the distance until the sum of squares passes the target.
    double inside = 0.0, outside = 1.0;
    double value = ChiSquare(observations, use, at(outside), fit.epochJd);
    while (value < target && outside < kMaxStretch) {
      if (value < boundary.bestChiSquare) {
        boundary.bestChiSquare = value;
        boundary.best = AsState(at(outside));
      }
      inside = outside;
      outside *= 2.0;
      value = ChiSquare(observations, use, at(outside), fit.epochJd);
    }
    // A direction the observations hardly bind: the region reaches at least this far.
    if (value < target) {
      boundary.points.push_back(AsState(at(outside)));
      continue;
    }
    for (int bisection = 0; bisection < kBisections; ++bisection) {
      const double middle = (inside + outside) / 2.0;
      const double chiSquare = ChiSquare(observations, use, at(middle), fit.epochJd);
      if (chiSquare < boundary.bestChiSquare) {
        boundary.bestChiSquare = chiSquare;
        boundary.best = AsState(at(middle));
      }
      (chiSquare < target ? inside : outside) = middle;
    }
    boundary.points.push_back(AsState(at(outside)));
  }
  return boundary;
}

}  // namespace qv::orbit_fit

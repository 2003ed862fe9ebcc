#include "astrometry/dense_least_squares.h"

#include <cmath>

namespace qv {

namespace {

// A column whose part apart from the columns before it falls below this share of its own
// length leaves the system without a unique solution.
constexpr double kDependentColumn = 1e-10;

// The continued fraction of the incomplete beta function: at most this many terms (it
// converges in a few dozen for the degrees of freedom of a plate), to this relative step.
constexpr int kMaxFractionTerms = 300;
constexpr double kFractionTolerance = 1e-13;
constexpr double kTiny = 1e-300;

// Continued fraction of I_x(a, b) by the modified Lentz method.
double BetaFraction(double a, double b, double x) {
  double c = 1.0;
  double d = 1.0 - (a + b) * x / (a + 1.0);
  if (std::fabs(d) < kTiny) d = kTiny;
  d = 1.0 / d;
  double h = d;
  for (int m = 1; m <= kMaxFractionTerms; ++m) {
    const double m2 = 2.0 * m;
    double aa = m * (b - m) * x / ((a + m2 - 1.0) * (a + m2));
    d = 1.0 + aa * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1.0 + aa / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    h *= d * c;
    aa = -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1.0));
    d = 1.0 + aa * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1.0 + aa / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1.0) < kFractionTolerance) break;
  }
  return h;
}

// The regularised incomplete beta function I_x(a, b).
double IncompleteBeta(double a, double b, double x) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  const double logFront = std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) +
                          b * std::log(1.0 - x);
  const double front = std::exp(logFront);
  // The fraction converges fast on the side of x below the mean; the other side by symmetry.
  if (x < (a + 1.0) / (a + b + 2.0)) return front * BetaFraction(a, b, x) / a;
  return 1.0 - front * BetaFraction(b, a, 1.0 - x) / b;
}

}  // namespace

bool SolveLeastSquares(std::vector<double> A, int n, int m, std::vector<std::vector<double>> rhs,
                       std::vector<std::vector<double>>& solution) {
  if (m < 1 || n < m) return false;
  auto at = [&A, m](int i, int j) -> double& { return A[static_cast<std::size_t>(i) * m + j]; };

  // Columns to unit length, so that the test of dependence does not hang on their units.
  std::vector<double> columnScale(m);
  for (int j = 0; j < m; ++j) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += at(i, j) * at(i, j);
    if (!(sum > 0.0) || !std::isfinite(sum)) return false;
    columnScale[j] = 1.0 / std::sqrt(sum);
    for (int i = 0; i < n; ++i) at(i, j) *= columnScale[j];
  }

  std::vector<double> diagonal(m);
  for (int j = 0; j < m; ++j) {
    double norm = 0.0;
    for (int i = j; i < n; ++i) norm += at(i, j) * at(i, j);
    norm = std::sqrt(norm);
    if (norm < kDependentColumn) return false;
    const double alpha = at(j, j) > 0.0 ? -norm : norm;
    // The reflection v = column - alpha e_j, kept in place of the column below the diagonal.
    at(j, j) -= alpha;
    double vNorm2 = 0.0;
    for (int i = j; i < n; ++i) vNorm2 += at(i, j) * at(i, j);
    auto reflect = [&](auto&& element) {
      double dot = 0.0;
      for (int i = j; i < n; ++i) dot += at(i, j) * element(i);
      const double factor = 2.0 * dot / vNorm2;
      for (int i = j; i < n; ++i) element(i) -= factor * at(i, j);
    };
    for (int k = j + 1; k < m; ++k) reflect([&](int i) -> double& { return at(i, k); });
    for (auto& b : rhs) reflect([&b](int i) -> double& { return b[i]; });
    diagonal[j] = alpha;
  }

  solution.assign(rhs.size(), std::vector<double>(m));
  for (std::size_t r = 0; r < rhs.size(); ++r) {
    for (int i = m - 1; i >= 0; --i) {
      double sum = rhs[r][i];
      for (int k = i + 1; k < m; ++k) sum -= at(i, k) * solution[r][k];
      solution[r][i] = sum / diagonal[i];
    }
    for (int j = 0; j < m; ++j) solution[r][j] *= columnScale[j];
  }
  return true;
}

double FDistributionUpperTail(double F, double d1, double d2) {
  if (!(F > 0.0)) return 1.0;
  return IncompleteBeta(0.5 * d2, 0.5 * d1, d2 / (d2 + d1 * F));
}

}  // namespace qv

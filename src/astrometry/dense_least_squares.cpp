#include "astrometry/dense_least_squares.h"

#include <cmath>

namespace qv {

namespace {

// A column whose part apart from the columns before it falls below this share of its own
// length leaves the system without a unique solution.
constexpr double kDependentColumn = 1e-10;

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

}  // namespace qv

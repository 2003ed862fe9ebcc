#include "observation/place_uncertainty.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Residual variance per axis, or the star's own error squared without degrees of freedom.
double ScatterSquared(const std::vector<double>& residuals, int constants, double starError) {
  const int freedom = static_cast<int>(residuals.size()) - constants;
  if (freedom <= 0) return starError * starError;
  double sum = 0.0;
  for (const double r : residuals) sum += r * r;
  return sum / freedom;
}

}  // namespace

double FitVarianceFactor(const std::vector<std::vector<double>>& fittedTerms, const std::vector<double>& pointTerms) {
  const std::size_t m = pointTerms.size();
  // The normal matrix T'T beside t0, solved by Gauss-Jordan elimination with partial
  // pivoting (at most a few terms, scaled to about -1..1 by the callers).
  std::vector<std::vector<double>> a(m, std::vector<double>(m + 1, 0.0));
  for (const std::vector<double>& t : fittedTerms) {
    for (std::size_t i = 0; i < m; ++i)
      for (std::size_t j = 0; j < m; ++j) a[i][j] += t[i] * t[j];
  }
  double largest = 0.0;
  for (std::size_t i = 0; i < m; ++i) {
    a[i][m] = pointTerms[i];
    largest = std::max(largest, std::fabs(a[i][i]));
  }
  // A pivot this much smaller than the largest diagonal element means dependent terms.
  constexpr double kSingular = 1e-12;
  for (std::size_t col = 0; col < m; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < m; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    if (!(std::fabs(a[pivot][col]) > kSingular * largest)) return -1.0;
    std::swap(a[col], a[pivot]);
    for (std::size_t r = 0; r < m; ++r) {
      if (r == col) continue;
      const double f = a[r][col] / a[col][col];
      for (std::size_t j = col; j <= m; ++j) a[r][j] -= f * a[col][j];
    }
  }
  double factor = 0.0;
  for (std::size_t i = 0; i < m; ++i) factor += pointTerms[i] * a[i][m] / a[i][i];
  return std::max(factor, 0.0);
}

PlaceError CombinedPlaceError(double centroid_arcsec, const std::vector<double>& dRa, const std::vector<double>& dDe,
                              int constants, double varianceFactor, double starError_arcsec) {
  const double factor = std::max(varianceFactor, 0.0);
  const double centroid2 = centroid_arcsec * centroid_arcsec;
  PlaceError error;
  error.ra_arcsec = std::sqrt(centroid2 + ScatterSquared(dRa, constants, starError_arcsec) * factor);
  error.de_arcsec = std::sqrt(centroid2 + ScatterSquared(dDe, constants, starError_arcsec) * factor);
  return error;
}

}  // namespace qv

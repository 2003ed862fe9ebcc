#include "reduction/least_squares.h"

#include <cmath>

namespace qv {

namespace {

// Below this ratio |A[i][i]| / |original column i| the column counts as a combination of the
// columns before it. Rounding leaves ratios near 1e-15 in an exactly dependent system; a
// third star a thousandth of a pixel off the line through two others 1000 pixels apart
// still gives about 1e-6.
constexpr double kSingularRatio = 1e-9;

// A rotation is skipped (replaced by a plain swap) when the element to remove is this many
// times larger than the diagonal element, where the rotation would lose precision.
constexpr double kSwapRatio = 1e-11;

// Whether n equations in m unknowns are a system the decomposition takes.
bool SizesFit(int n, int m) { return m >= 1 && m <= maxConstants && n >= m && n <= maxEquations; }

// Rotates the rows of A so that its first m rows become upper triangular (the decomposition
// of both LSqFit and ColumnIndependence); columnLength receives the length of each original
// column.
void Triangularize(Matrix& A, int n, int m, std::array<double, maxConstants>& columnLength) {
  for (int j = 0; j < m; ++j) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += A[i][j] * A[i][j];
    columnLength[j] = std::sqrt(sum);
  }

  for (int j = 0; j < m; ++j) {
    for (int i = j + 1; i < n; ++i) {
      if (A[i][j] == 0.0) continue;
      double p;
      double q;
      if (kSwapRatio * std::abs(A[i][j]) > std::abs(A[j][j])) {
        p = 0.0;
        q = 1.0;
        A[j][j] = -A[i][j];
        A[i][j] = 0.0;
      } else {
        double h = std::hypot(A[j][j], A[i][j]);
        if (A[j][j] < 0.0) h = -h;
        p = A[j][j] / h;
        q = -A[i][j] / h;
        A[j][j] = h;
        A[i][j] = 0.0;
      }
      for (int k = j + 1; k <= m; ++k) {
        const double h = p * A[j][k] - q * A[i][k];
        A[i][k] = q * A[j][k] + p * A[i][k];
        A[j][k] = h;
      }
    }
  }
}

}  // namespace

double ColumnIndependence(Matrix A, int n, int m) {
  if (!SizesFit(n, m)) return 0.0;
  std::array<double, maxConstants> columnLength{};
  Triangularize(A, n, m, columnLength);
  if (!(columnLength[m - 1] > 0.0)) return 0.0;
  return std::abs(A[m - 1][m - 1]) / columnLength[m - 1];
}

bool LSqFit(Matrix A, int n, int m, LSqSol& S) {
  if (!SizesFit(n, m)) return false;

  std::array<double, maxConstants> columnLength{};
  Triangularize(A, n, m, columnLength);

  for (int j = 0; j < m; ++j) {
    if (!(std::abs(A[j][j]) > kSingularRatio * columnLength[j])) return false;
  }

  // Back substitution.
  LSqSol solution{};
  for (int i = m - 1; i >= 0; --i) {
    double h = A[i][m];
    for (int k = i + 1; k < m; ++k) h += A[i][k] * solution[k];
    solution[i] = -h / A[i][i];
  }
  S = solution;
  return true;
}

}  // namespace qv

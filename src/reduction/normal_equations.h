// The normal equations of a small nonlinear least-squares fit (a few parameters): solved for
// a step and inverted for the covariance at once, as the profile fits of star and trail
// images need them.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace qv {

template <std::size_t N>
using NormalMatrix = std::array<std::array<double, N>, N>;
template <std::size_t N>
using NormalVector = std::array<double, N>;

// Solves M s = g for the first `used` parameters by Gauss-Jordan elimination with partial
// pivoting; g is replaced by s and M by its inverse (the rest of both is left as it was).
// Returns false, M and g undefined, when M is singular.
template <std::size_t N>
bool SolveAndInvert(NormalMatrix<N>& M, NormalVector<N>& g, int used = static_cast<int>(N)) {
  NormalMatrix<N> inverse{};
  for (int i = 0; i < used; ++i) inverse[i][i] = 1.0;
  for (int col = 0; col < used; ++col) {
    int pivot = col;
    for (int r = col + 1; r < used; ++r)
      if (std::fabs(M[r][col]) > std::fabs(M[pivot][col])) pivot = r;
    if (!(std::fabs(M[pivot][col]) > 0.0)) return false;
    std::swap(M[col], M[pivot]);
    std::swap(inverse[col], inverse[pivot]);
    std::swap(g[col], g[pivot]);
    const double d = M[col][col];
    for (int k = 0; k < used; ++k) {
      M[col][k] /= d;
      inverse[col][k] /= d;
    }
    g[col] /= d;
    for (int r = 0; r < used; ++r) {
      if (r == col || M[r][col] == 0.0) continue;
      const double f = M[r][col];
      for (int k = 0; k < used; ++k) {
        M[r][k] -= f * M[col][k];
        inverse[r][k] -= f * inverse[col][k];
      }
      g[r] -= f * g[col];
    }
  }
  for (int i = 0; i < used; ++i)
    for (int k = 0; k < used; ++k) M[i][k] = inverse[i][k];
  return true;
}

}  // namespace qv

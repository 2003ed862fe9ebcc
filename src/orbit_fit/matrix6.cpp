#include "orbit_fit/matrix6.h"

#include <cmath>

namespace qv::orbit_fit {

bool InvertSymmetric(const Matrix6& m, Matrix6& inverse) {
  constexpr int n = 6;
  Vector6 scale{};
  for (int k = 0; k < n; ++k) {
    if (!(m[k][k] > 0.0) || !std::isfinite(m[k][k])) return false;
    scale[k] = 1.0 / std::sqrt(m[k][k]);
  }
  // Cholesky factor L of the scaled matrix (lower triangle).
  Matrix6 l{};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= i; ++j) {
      double sum = m[i][j] * scale[i] * scale[j];
      for (int k = 0; k < j; ++k) sum -= l[i][k] * l[j][k];
      if (i == j) {
        // A pivot this small leaves a combination of parameters without information.
        if (!(sum > 1e-15)) return false;
        l[i][i] = std::sqrt(sum);
      } else {
        l[i][j] = sum / l[j][j];
      }
    }
  }
  // Inverse of L, then (L L^T)^-1 = L^-T L^-1.
  Matrix6 li{};
  for (int i = 0; i < n; ++i) {
    li[i][i] = 1.0 / l[i][i];
    for (int j = 0; j < i; ++j) {
      double sum = 0.0;
      for (int k = j; k < i; ++k) sum -= l[i][k] * li[k][j];
      li[i][j] = sum / l[i][i];
    }
  }
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= i; ++j) {
      double sum = 0.0;
      for (int k = i; k < n; ++k) sum += li[k][i] * li[k][j];
      inverse[i][j] = inverse[j][i] = sum * scale[i] * scale[j];
    }
  }
  return true;
}

Vector6 Multiply(const Matrix6& m, const Vector6& v) {
  Vector6 result{};
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) result[i] += m[i][j] * v[j];
  }
  return result;
}

}  // namespace qv::orbit_fit

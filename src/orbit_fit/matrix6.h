// The 6 x 6 symmetric matrices of the fit of six parameters: the normal equations and the
// covariance, solved and inverted by Cholesky's method after scaling to a unit diagonal (the
// parameters differ by orders of magnitude: AU against AU per day).
#pragma once

#include <array>

namespace qv::orbit_fit {

using Vector6 = std::array<double, 6>;
using Matrix6 = std::array<std::array<double, 6>, 6>;

// Inverts the symmetric positive definite matrix `m`. False when it is not positive definite
// (the parameters are not all determined by the data), `inverse` then undefined.
bool InvertSymmetric(const Matrix6& m, Matrix6& inverse);

// m times v.
Vector6 Multiply(const Matrix6& m, const Vector6& v);

}  // namespace qv::orbit_fit

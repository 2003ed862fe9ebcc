#include "reduction/plate_constants.h"

#include "reduction/least_squares.h"
#include "reduction/standard_coordinates.h"

namespace qv {

namespace {

// The four constants of one axis: value = p*x + q*y + r*x*y + s.
struct AxisConstants {
  double p, q, r, s;
};

// Solves one axis whose right-hand sides (the standard coordinates of the rows) are in
// `targets`; the coefficient columns of A are already filled.
bool FitAxis(Matrix A, int rows, int m, const std::array<double, maxEquations>& targets,
             AxisConstants& out) {
  for (int row = 0; row < rows; ++row) A[row][m] = -targets[row];
  LSqSol S{};
  if (!LSqFit(A, rows, m, S)) return false;
  out = m == 4 ? AxisConstants{S[0], S[1], S[2], S[3]} : AxisConstants{S[0], S[1], 0.0, S[2]};
  return true;
}

}  // namespace

bool PlateConst(int No, Vector x, Vector y, BoolVector use, Vector& Ra, Vector& De,
                MeasureInfoType& info) {
  if (No < 0 || No + 1 > maxObj) return false;
  int used = 0;
  for (int i = 1; i <= No; ++i) {
    if (use[i]) ++used;
  }
  const int m = used > 4 ? 4 : 3;

  Matrix A{};
  std::array<double, maxEquations> X{};
  std::array<double, maxEquations> Y{};
  int rows = 0;
  for (int i = 1; i <= No; ++i) {
    if (!use[i]) continue;
    StdCoordin(Ra[0], De[0], Ra[i], De[i], X[rows], Y[rows]);
    A[rows][0] = x[i];
    A[rows][1] = y[i];
    if (m == 4) {
      A[rows][2] = x[i] * y[i];
      A[rows][3] = 1.0;
    } else {
      A[rows][2] = 1.0;
    }
    ++rows;
  }

  AxisConstants west{};
  AxisConstants north{};
  if (!FitAxis(A, rows, m, X, west) || !FitAxis(A, rows, m, Y, north)) return false;

  info.a = west.p;
  info.b = west.q;
  info.c = west.r;
  info.d = west.s;
  info.e = north.p;
  info.f = north.q;
  info.g = north.r;
  info.h = north.s;

  for (int i = No + 1; i >= 0; --i) {
    const double Xi = info.a * x[i] + info.b * y[i] + info.c * x[i] * y[i] + info.d;
    const double Yi = info.e * x[i] + info.f * y[i] + info.g * x[i] * y[i] + info.h;
    RaDecl(Ra[0], De[0], Xi, Yi, Ra[i], De[i]);
  }
  return true;
}

}  // namespace qv

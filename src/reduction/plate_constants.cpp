#include "reduction/plate_constants.h"

#include "reduction/least_squares.h"
#include "reduction/standard_coordinates.h"

namespace qv {

namespace {

// The four constants of one axis: value = p*x + q*y + r*x*y + s.
struct AxisConstants {
  double p, q, r, s;
};

// Column order of the coefficient matrix: x, y, the constant term and, last so that its
// independence from the others can be read off the rotated matrix, x*y.
constexpr int kColumnX = 0;
constexpr int kColumnY = 1;
constexpr int kColumnOne = 2;
constexpr int kColumnXY = 3;

// Solves one axis whose right-hand sides (the standard coordinates of the rows) are in
// `targets`; the coefficient columns of A are already filled.
bool FitAxis(Matrix A, int rows, int m, const std::array<double, maxEquations>& targets,
             AxisConstants& out) {
  for (int row = 0; row < rows; ++row) A[row][m] = -targets[row];
  LSqSol S{};
  if (!LSqFit(A, rows, m, S)) return false;
  out = AxisConstants{S[kColumnX], S[kColumnY], m == 4 ? S[kColumnXY] : 0.0, S[kColumnOne]};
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

  Matrix A{};
  std::array<double, maxEquations> X{};
  std::array<double, maxEquations> Y{};
  int rows = 0;
  for (int i = 1; i <= No; ++i) {
    if (!use[i]) continue;
    StdCoordin(Ra[0], De[0], Ra[i], De[i], X[rows], Y[rows]);
    A[rows][kColumnX] = x[i];
    A[rows][kColumnY] = y[i];
    A[rows][kColumnOne] = 1.0;
    A[rows][kColumnXY] = x[i] * y[i];
    ++rows;
  }

  // Cross terms from five stars on, unless the stars leave them nearly open (a "plus" of
  // stars on the pixel axes through one centre star, where x*y is almost a combination of
  // x, y and 1): fitted there, they turn centroid noise into errors of many arcseconds away
  // from the stars, while the residuals stay small. The six constants of four stars are used
  // instead.
  int m = 3;
  bool crossTermsDropped = false;
  if (used > 4) {
    if (ColumnIndependence(A, rows, 4) >= kCrossTermIndependence) {
      m = 4;
    } else {
      crossTermsDropped = true;
    }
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
  info.crossTermsDropped = crossTermsDropped;

  for (int i = No + 1; i >= 0; --i) {
    const double Xi = info.a * x[i] + info.b * y[i] + info.c * x[i] * y[i] + info.d;
    const double Yi = info.e * x[i] + info.f * y[i] + info.g * x[i] * y[i] + info.h;
    RaDecl(Ra[0], De[0], Xi, Yi, Ra[i], De[i]);
  }
  return true;
}

}  // namespace qv

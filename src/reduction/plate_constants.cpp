#include "reduction/plate_constants.h"

#include <cmath>

#include "reduction/extra_terms_significance.h"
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

// Sum of the squared residuals of one axis over the rows of A (standard coordinates squared).
double SquaredResiduals(const Matrix& A, int rows, const std::array<double, maxEquations>& targets,
                        const AxisConstants& c) {
  double sum = 0.0;
  for (int row = 0; row < rows; ++row) {
    const double residual = c.p * A[row][kColumnX] + c.q * A[row][kColumnY] + c.r * A[row][kColumnXY] + c.s -
                            targets[row];
    sum += residual * residual;
  }
  return sum;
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

  // The six constants of the affine plate, unless the cross terms earn their place: enough
  // stars to carry them with margin, placed so that they determine them (not a "plus" of
  // stars on the pixel axes through one centre star, where x*y is almost a combination of x,
  // y and 1), and a significant lowering of the residuals. Fitted without need, they turn
  // centroid noise into errors of up to arcseconds away from the stars while the residuals
  // look smaller.
  AxisConstants west{};
  AxisConstants north{};
  if (!FitAxis(A, rows, 3, X, west) || !FitAxis(A, rows, 3, Y, north)) return false;
  CrossTerms crossTerms = CrossTerms::kTooFewStars;
  if (used >= kStarsForCrossTerms) {
    AxisConstants westXY{};
    AxisConstants northXY{};
    if (ColumnIndependence(A, rows, 4) < kCrossTermIndependence || !FitAxis(A, rows, 4, X, westXY) ||
        !FitAxis(A, rows, 4, Y, northXY)) {
      crossTerms = CrossTerms::kNotDetermined;
    } else {
      const double affine = SquaredResiduals(A, rows, X, west) + SquaredResiduals(A, rows, Y, north);
      const double withCross = SquaredResiduals(A, rows, X, westXY) + SquaredResiduals(A, rows, Y, northXY);
      // Both axes together: 2 extra constants, 2 (n - 4) degrees of freedom left; the
      // rounding floor in standard coordinates through the plate's scale.
      const double pixelArea = std::abs(west.p * north.q - west.q * north.p);
      const double floor = kRoundingFloor_px * kRoundingFloor_px * pixelArea;
      if (ExtraTermsSignificant(affine, withCross, 2, 2 * (used - 4), floor)) {
        west = westXY;
        north = northXY;
        crossTerms = CrossTerms::kFitted;
      } else {
        crossTerms = CrossTerms::kNotSignificant;
      }
    }
  }

  info.a = west.p;
  info.b = west.q;
  info.c = west.r;
  info.d = west.s;
  info.e = north.p;
  info.f = north.q;
  info.g = north.r;
  info.h = north.s;
  info.crossTerms = crossTerms;

  for (int i = No + 1; i >= 0; --i) {
    const double Xi = info.a * x[i] + info.b * y[i] + info.c * x[i] * y[i] + info.d;
    const double Yi = info.e * x[i] + info.f * y[i] + info.g * x[i] * y[i] + info.h;
    RaDecl(Ra[0], De[0], Xi, Yi, Ra[i], De[i]);
  }
  return true;
}

}  // namespace qv

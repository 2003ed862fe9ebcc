/*
 * Evaluates, differentiates, inverts and fits the polynomial plate model. PlateTerms gives the
 * monomials at normalised coordinates. Evaluate and Jacobian sum the model's constants against
 * those monomials or their derivatives, and Invert runs Newton steps on those two. FitPlateModel
 * weights the points with PlateWeights and fills a row-major design matrix scaled by the root
 * weights. It hands both axes to SolveLeastSquares as two right-hand sides, then sums the weighted
 * squared residuals.
 */
#include "astrometry/plate_model.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astrometry/dense_least_squares.h"
#include "core/median.h"

namespace qv {

namespace {

constexpr int kMaxTerms = kMaxPlateTerms;

// Newton steps of the inverse: at most this many (two or three suffice inside the frame,
// where the model is nearly affine), until a step is below this size (pixels). A NaN step
// ends the loop as unsettled.
constexpr int kMaxInverseSteps = 20;
constexpr double kInverseTolerance_px = 1e-9;

// Their derivatives by u and by v.
std::array<double, kMaxTerms> TermsByU(double u, double v) {
  // Entry by entry the u-derivatives of PlateTerms' 1, u, v, u^2, u v, v^2, u^3, u^2 v, u v^2,
  // v^3; TermsByV mirrors this for v.
  return {0.0, 1.0, 0.0, 2.0 * u, v, 0.0, 3.0 * u * u, 2.0 * u * v, v * v, 0.0};
}
std::array<double, kMaxTerms> TermsByV(double u, double v) {
  return {0.0, 0.0, 1.0, 0.0, u, 2.0 * v, 0.0, u * u, 2.0 * u * v, 3.0 * v * v};
}

// Sums only as many terms as there are constants, so an affine model reads the first three entries
// and ignores the rest.
double Sum(const std::vector<double>& constants, const std::array<double, kMaxTerms>& terms) {
  double sum = 0.0;
  for (std::size_t k = 0; k < constants.size(); ++k) sum += constants[k] * terms[k];
  return sum;
}

// Whether a point's position error is given.
bool Known(double error_px) { return std::isfinite(error_px) && error_px > 0.0; }

}  // namespace

std::array<double, kMaxPlateTerms> PlateTerms(double u, double v) {
  return {1.0, u, v, u * u, u * v, v * v, u * u * u, u * u * v, u * v * v, v * v * v};
}

int ConstantsPerAxis(PlateOrder order) {
  switch (order) {
    case PlateOrder::Affine:
      return 3;
    case PlateOrder::Quadratic:
      return 6;
    case PlateOrder::Cubic:
      return 10;
  }
  return 3;
}

std::string PlateOrderName(PlateOrder order) {
  switch (order) {
    case PlateOrder::Affine:
      return "affine";
    case PlateOrder::Quadratic:
      return "quadratic";
    case PlateOrder::Cubic:
      return "cubic";
  }
  return "affine";
}

void PlateModel::Evaluate(double x, double y, double& X, double& Y) const {
  const auto terms = PlateTerms((x - xCentre) / halfSize, (y - yCentre) / halfSize);
  X = Sum(xTerms, terms);
  Y = Sum(yTerms, terms);
}

void PlateModel::Jacobian(double x, double y, double& Xx, double& Xy, double& Yx,
                          double& Yy) const {
  const double u = (x - xCentre) / halfSize;
  const double v = (y - yCentre) / halfSize;
  const auto byU = TermsByU(u, v);
  const auto byV = TermsByV(u, v);
  // Chain rule: u = (x - xCentre) / halfSize, so every derivative by u is divided by halfSize to
  // give one per pixel.
  Xx = Sum(xTerms, byU) / halfSize;
  Xy = Sum(xTerms, byV) / halfSize;
  Yx = Sum(yTerms, byU) / halfSize;
  Yy = Sum(yTerms, byV) / halfSize;
}

bool PlateModel::Invert(double X, double Y, double& x, double& y) const {
  // Start from the affine part, exact for an affine model.
  x = xCentre;
  y = yCentre;
  for (int step = 0; step < kMaxInverseSteps; ++step) {
    double Xnow = 0.0, Ynow = 0.0, Xx = 0.0, Xy = 0.0, Yx = 0.0, Yy = 0.0;
    Evaluate(x, y, Xnow, Ynow);
    Jacobian(x, y, Xx, Xy, Yx, Yy);
    // A singular Jacobian (det 0) makes the step infinite or NaN, which the check below turns into
    // a failure.
    const double det = Xx * Yy - Xy * Yx;
    // Cramer's rule on J (dx, dy) = (X - Xnow, Y - Ynow). For an affine model J is constant, so
    // the first step lands exactly and the second, near zero, ends the loop.
    const double dx = (Yy * (X - Xnow) - Xy * (Y - Ynow)) / det;
    const double dy = (-Yx * (X - Xnow) + Xx * (Y - Ynow)) / det;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
    x += dx;
    y += dy;
    // The tolerance applies to the sum of both step sizes, in pixels.
    if (std::fabs(dx) + std::fabs(dy) < kInverseTolerance_px) return true;
  }
  // No convergence within the step limit: x and y keep the last iterate.
  return false;
}

std::vector<double> PlateWeights(const std::vector<PlatePoint>& points) {
  std::vector<double> known;
  for (const PlatePoint& p : points)
    if (Known(p.error_px)) known.push_back(p.error_px);
  std::vector<double> weights(points.size(), 1.0);
  if (known.empty()) return weights;
  // Example: with a median known error of 0.1 px, a point of 0.2 px weighs (0.1/0.2)^2 = 0.25 and
  // one of 0.05 px weighs 4.
  const double typical = MedianOf(known);
  for (std::size_t i = 0; i < points.size(); ++i)
    if (Known(points[i].error_px))
      weights[i] = (typical / points[i].error_px) * (typical / points[i].error_px);
  return weights;
}

bool FitPlateModel(const std::vector<PlatePoint>& points, const std::vector<bool>& use,
                   PlateOrder order, double xCentre, double yCentre, double halfSize,
                   PlateModel& model, double& rss) {
  const int m = ConstantsPerAxis(order);
  const std::vector<double> weights = PlateWeights(points);
  // Each equation scaled by the square root of its weight.
  std::vector<double> A;
  std::vector<std::vector<double>> rhs(2);
  int n = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // A non-empty use must hold one flag per point.
    if (!use.empty() && !use[i]) continue;
    // Scaling each row by sqrt(w) makes the plain least-squares solution minimise the sum of w
    // r^2.
    const double root = std::sqrt(weights[i]);
    const auto terms =
        PlateTerms((points[i].x - xCentre) / halfSize, (points[i].y - yCentre) / halfSize);
    for (int k = 0; k < m; ++k) A.push_back(root * terms[k]);
    rhs[0].push_back(root * points[i].X);
    rhs[1].push_back(root * points[i].Y);
    ++n;
  }
  std::vector<std::vector<double>> solution;
  // Fails with fewer points than constants or dependent columns (for instance every point on one
  // line); model is then left as it was.
  if (!SolveLeastSquares(A, n, m, rhs, solution)) return false;

  PlateModel fitted;
  fitted.order = order;
  fitted.xCentre = xCentre;
  fitted.yCentre = yCentre;
  fitted.halfSize = halfSize;
  fitted.xTerms = solution[0];
  fitted.yTerms = solution[1];
  rss = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!use.empty() && !use[i]) continue;
    double X = 0.0, Y = 0.0;
    fitted.Evaluate(points[i].x, points[i].y, X, Y);
    // Residuals are in standard coordinates, so rss is in weighted radians squared.
    rss += weights[i] *
           ((X - points[i].X) * (X - points[i].X) + (Y - points[i].Y) * (Y - points[i].Y));
  }
  model = fitted;
  return true;
}

}  // namespace qv

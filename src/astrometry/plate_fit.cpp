#include "astrometry/plate_fit.h"

#include <algorithm>
#include <cmath>

#include "core/median.h"
#include "reduction/extra_terms_significance.h"

namespace qv {

namespace {

// Rounds of rejection before the set of stars must have settled; a set that still changes
// after them swaps a few borderline stars back and forth, and the last fit is kept.
constexpr int kMaxRejectionRounds = 10;

// The median radial residual of a two-dimensional normal distribution is sqrt(2 ln 2)
// times its scatter per axis.
constexpr double kMedianRadiusPerSigma = 1.1774100225154747;

// The robust scatter per axis of radial residuals: their median over kMedianRadiusPerSigma.
double ScatterOf(std::vector<double> radii) { return MedianOf(std::move(radii)) / kMedianRadiusPerSigma; }

int CountUsed(const std::vector<bool>& use) {
  return static_cast<int>(std::count(use.begin(), use.end(), true));
}

// Whether the stars in use cover every one of the cells x cells parts of the frame but at
// most `empty` of them: terms of a higher order need stars all over the frame, or they
// swing wildly where there are none.
bool Spread(const std::vector<PlatePoint>& points, const std::vector<bool>& use, int cols, int rows,
            int cells, int empty) {
  std::vector<bool> occupied(static_cast<std::size_t>(cells) * cells, false);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!use[i]) continue;
    const int cx = std::clamp(static_cast<int>((points[i].x - 0.5) * cells / cols), 0, cells - 1);
    const int cy = std::clamp(static_cast<int>((points[i].y - 0.5) * cells / rows), 0, cells - 1);
    occupied[static_cast<std::size_t>(cy) * cells + cx] = true;
  }
  return CountUsed(occupied) >= cells * cells - empty;
}

// Whether the stars in use may carry a model of this order at all.
bool Allowed(PlateOrder order, const std::vector<PlatePoint>& points, const std::vector<bool>& use,
             int cols, int rows) {
  const int n = CountUsed(use);
  switch (order) {
    case PlateOrder::Affine:
      return n >= 3;
    case PlateOrder::Quadratic:
      return n >= kStarsPerConstant * ConstantsPerAxis(order) &&
             Spread(points, use, cols, rows, 2, 0);
    case PlateOrder::Cubic:
      return n >= kStarsPerConstant * ConstantsPerAxis(order) &&
             Spread(points, use, cols, rows, 3, 1);
  }
  return false;
}

// The model of the stars in use: the affine one, replaced by a higher order whenever that
// lowers the residuals significantly against the model chosen so far.
bool ChooseAndFit(const std::vector<PlatePoint>& points, const std::vector<bool>& use, int cols,
                  int rows, PlateOrder maxOrder, PlateModel& model) {
  const double xCentre = 0.5 * (cols + 1);
  const double yCentre = 0.5 * (rows + 1);
  const double halfSize = 0.5 * std::max(cols, rows);
  double rss = 0.0;
  if (!FitPlateModel(points, use, PlateOrder::Affine, xCentre, yCentre, halfSize, model, rss))
    return false;
  const int n = CountUsed(use);
  for (PlateOrder order : {PlateOrder::Quadratic, PlateOrder::Cubic}) {
    if (order > maxOrder || !Allowed(order, points, use, cols, rows)) continue;
    PlateModel richer;
    double richerRss = 0.0;
    if (!FitPlateModel(points, use, order, xCentre, yCentre, halfSize, richer, richerRss)) continue;
    // Both axes together: 2 (m2 - m1) extra constants, 2 (n - m2) degrees of freedom left.
    const int extra = 2 * (ConstantsPerAxis(order) - ConstantsPerAxis(model.order));
    const int freedom = 2 * (n - ConstantsPerAxis(order));
    if (ExtraTermsSignificant(rss, richerRss, extra, freedom)) {
      model = richer;
      rss = richerRss;
    }
  }
  return true;
}

// The leverage of each point in use on the weighted fit of `model` to the points in use:
// the share of its own residual that the fit takes away, w t' (T'WT)^-1 t with t the
// point's terms and w its weight.
// A point the fit follows closely (leverage near 1, such as a lone star in a corner under
// cubic terms) shows its true error only in the residual of the fit without it,
// r / (1 - leverage). Points not in use get 0.
std::vector<double> Leverages(const std::vector<PlatePoint>& points, const std::vector<double>& weights,
                              const std::vector<bool>& use, const PlateModel& model) {
  const int m = ConstantsPerAxis(model.order);
  auto termsOf = [&](const PlatePoint& p) {
    return PlateTerms((p.x - model.xCentre) / model.halfSize,
                      (p.y - model.yCentre) / model.halfSize);
  };
  // The normal matrix, inverted by Gauss-Jordan elimination with partial pivoting (at most
  // 10 x 10, on terms within about -1..1).
  std::vector<double> normal(static_cast<std::size_t>(m) * m, 0.0), inverse(normal.size(), 0.0);
  auto at = [m](std::vector<double>& a, int i, int j) -> double& {
    return a[static_cast<std::size_t>(i) * m + j];
  };
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (!use[k]) continue;
    const auto t = termsOf(points[k]);
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < m; ++j) at(normal, i, j) += weights[k] * t[i] * t[j];
  }
  for (int i = 0; i < m; ++i) at(inverse, i, i) = 1.0;
  for (int col = 0; col < m; ++col) {
    int pivot = col;
    for (int r = col + 1; r < m; ++r)
      if (std::fabs(at(normal, r, col)) > std::fabs(at(normal, pivot, col))) pivot = r;
    if (at(normal, pivot, col) == 0.0) return std::vector<double>(points.size(), 0.0);
    for (int j = 0; j < m; ++j) {
      std::swap(at(normal, col, j), at(normal, pivot, j));
      std::swap(at(inverse, col, j), at(inverse, pivot, j));
    }
    const double d = at(normal, col, col);
    for (int j = 0; j < m; ++j) at(normal, col, j) /= d, at(inverse, col, j) /= d;
    for (int r = 0; r < m; ++r) {
      if (r == col) continue;
      const double f = at(normal, r, col);
      if (f == 0.0) continue;
      for (int j = 0; j < m; ++j)
        at(normal, r, j) -= f * at(normal, col, j), at(inverse, r, j) -= f * at(inverse, col, j);
    }
  }
  std::vector<double> leverage(points.size(), 0.0);
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (!use[k]) continue;
    const auto t = termsOf(points[k]);
    double h = 0.0;
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < m; ++j) h += t[i] * at(inverse, i, j) * t[j];
    leverage[k] = std::clamp(weights[k] * h, 0.0, 1.0);
  }
  return leverage;
}

}  // namespace

bool FitPlate(const std::vector<PlatePoint>& points, int cols, int rows, double radPerPixel,
              PlateOrder maxOrder, PlateFit& fit) {
  const std::vector<double> weights = PlateWeights(points);
  std::vector<bool> use(points.size(), true);
  PlateModel model;
  double scatter = 0.0;
  std::vector<double> radius(points.size()), normalised(points.size());
  bool settled = false;
  for (int round = 0; round < kMaxRejectionRounds && !settled; ++round) {
    if (CountUsed(use) < 3 || !ChooseAndFit(points, use, cols, rows, maxOrder, model)) return false;

    // Each star judged by its residual from the fit without it, in units of its own error:
    // a faint star may stray further than a bright one.
    const std::vector<double> leverage = Leverages(points, weights, use, model);
    std::vector<double> usedRadii, usedNormalised;
    for (std::size_t i = 0; i < points.size(); ++i) {
      double X = 0.0, Y = 0.0;
      model.Evaluate(points[i].x, points[i].y, X, Y);
      radius[i] = std::hypot(X - points[i].X, Y - points[i].Y) / std::max(1.0 - leverage[i], 1e-6);
      normalised[i] = radius[i] * std::sqrt(weights[i]);
      if (!use[i]) continue;
      usedRadii.push_back(radius[i]);
      usedNormalised.push_back(normalised[i]);
    }
    scatter = ScatterOf(usedRadii);
    const double limit = kRejectionSigmas * ScatterOf(usedNormalised);
    const double floor = kRejectionFloor_px * radPerPixel;

    std::vector<bool> next(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) next[i] = normalised[i] <= limit || radius[i] <= floor;
    settled = next == use;
    use = next;
  }
  // A set still changing after the last round gets the fit of its own stars.
  if (!settled && (CountUsed(use) < 3 || !ChooseAndFit(points, use, cols, rows, maxOrder, model)))
    return false;
  fit.model = model;
  fit.used = use;
  fit.usedCount = CountUsed(use);
  fit.scatter = scatter;
  return true;
}

}  // namespace qv

// The plate model: standard coordinates as polynomials in the pixel coordinates, affine,
// quadratic or cubic, and its least-squares fit.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace qv {

enum class PlateOrder { Affine = 1, Quadratic = 2, Cubic = 3 };

// Number of constants per axis of a model order: 3, 6 or 10.
int ConstantsPerAxis(PlateOrder order);

// The short name of a model order for the Information box: "affine", "quadratic", "cubic".
std::string PlateOrderName(PlateOrder order);

// The terms of the models at normalised position (u, v), in the order below.
inline constexpr int kMaxPlateTerms = 10;
std::array<double, kMaxPlateTerms> PlateTerms(double u, double v);

// X and Y (standard coordinates, radians at the tangent point) as polynomials in
// u = (x - xCentre) / halfSize and v = (y - yCentre) / halfSize, terms in the order
// 1, u, v, u^2, u v, v^2, u^3, u^2 v, u v^2, v^3 (the first ConstantsPerAxis of them).
struct PlateModel {
  PlateOrder order = PlateOrder::Affine;
  double xCentre = 0.0, yCentre = 0.0, halfSize = 1.0;  // pixels
  std::vector<double> xTerms, yTerms;

  // Standard coordinates of pixel (x, y).
  void Evaluate(double x, double y, double& X, double& Y) const;

  // The derivatives dX/dx, dX/dy, dY/dx, dY/dy at pixel (x, y) (radians per pixel).
  void Jacobian(double x, double y, double& Xx, double& Xy, double& Yx, double& Yy) const;

  // The pixel whose standard coordinates are (X, Y), by Newton steps from the affine part.
  // Returns false when the steps do not settle (a point far outside the frame, where the
  // polynomial folds over).
  bool Invert(double X, double Y, double& x, double& y) const;
};

// A pixel position and the standard coordinates of the catalogue star paired with it.
struct PlatePoint {
  double x = 0.0, y = 0.0;  // pixels
  double X = 0.0, Y = 0.0;  // standard coordinates
  double error_px = 0.0;    // 1 sigma per axis of the pixel position; 0 when unknown
};

// The weight of each point in a fit, 1 / error^2 in units of the median of the known
// errors. A point whose error is unknown weighs as much as the median one, so all points
// weigh 1 when no error is known.
std::vector<double> PlateWeights(const std::vector<PlatePoint>& points);

// Weighted least-squares fit (PlateWeights) of a model of the given order to the points
// flagged in `use` (all when `use` is empty), in the frame's normalised pixel coordinates
// (centre, half size). Returns false when those points do not determine the constants.
// rss receives the weighted sum of the squared residuals of both axes over the points
// fitted.
bool FitPlateModel(const std::vector<PlatePoint>& points, const std::vector<bool>& use,
                   PlateOrder order, double xCentre, double yCentre, double halfSize,
                   PlateModel& model, double& rss);

}  // namespace qv

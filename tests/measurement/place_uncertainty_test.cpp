// The error of a measured place: the variance factor of a fit at a point against closed
// forms, and the centroid's and the plate's shares added in quadrature.
#include "observation/place_uncertainty.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

TEST(FitVarianceFactor, MatchesTheClosedFormsOfAStraightLine) {
  // y = a + b x fitted at x = -1, 0, 1: the value at x0 varies by (1/3 + x0^2 / 2) sigma^2.
  const std::vector<std::vector<double>> line = {{1, -1}, {1, 0}, {1, 1}};
  for (const double x0 : {0.0, 0.5, 2.0}) EXPECT_NEAR(FitVarianceFactor(line, {1, x0}), 1.0 / 3 + x0 * x0 / 2, 1e-12);
  // A mean of four values: 1/4.
  EXPECT_NEAR(FitVarianceFactor({{1}, {1}, {1}, {1}}, {1}), 0.25, 1e-12);
  // Every fitted point of an exact fit (as many points as terms) has the factor 1.
  const std::vector<std::vector<double>> plane = {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}};
  EXPECT_NEAR(FitVarianceFactor(plane, {1, 1, 0}), 1.0, 1e-12);
}

TEST(FitVarianceFactor, PointsThatDoNotDetermineTheTermsGiveANegativeFactor) {
  // Three points on one line do not determine a plane.
  EXPECT_LT(FitVarianceFactor({{1, 0, 0}, {1, 1, 1}, {1, 2, 2}}, {1, 0.5, 0.2}), 0.0);
  EXPECT_LT(FitVarianceFactor({}, {1}), 0.0);
}

TEST(CombinedPlaceError, AddsTheCentroidAndThePlateInQuadrature) {
  // Residuals of 0.3" on 6 stars, 3 constants: scatter^2 = 6 x 0.09 / 3 = 0.18 per axis.
  const std::vector<double> dRa(6, 0.3), dDe(6, -0.3);
  const PlaceError error = CombinedPlaceError(0.2, dRa, dDe, 3, 0.5, 1.0);
  EXPECT_NEAR(error.ra_arcsec, std::sqrt(0.04 + 0.18 * 0.5), 1e-12);
  EXPECT_NEAR(error.de_arcsec, std::sqrt(0.04 + 0.18 * 0.5), 1e-12);
  // No degree of freedom: the star's error stands for the scatter.
  const PlaceError exact = CombinedPlaceError(0.2, {0, 0, 0}, {0, 0, 0}, 3, 0.5, 0.4);
  EXPECT_NEAR(exact.ra_arcsec, std::sqrt(0.04 + 0.16 * 0.5), 1e-12);
  // A factor that says "not determined" adds nothing; the centroid's error remains.
  EXPECT_NEAR(CombinedPlaceError(0.2, dRa, dDe, 3, -1.0, 1.0).de_arcsec, 0.2, 1e-12);
}

}  // namespace
}  // namespace qv

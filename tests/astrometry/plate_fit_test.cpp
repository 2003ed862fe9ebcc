#include "astrometry/plate_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/angle_units.h"

namespace qv {
namespace {

constexpr int kCols = 2048, kRows = 1536;
constexpr double kRadPerPixel = 1.5 * kArcsecToRad;

struct FieldShape {
  int stars;
  double radial = 0.0;  // cubic: offsets grow by (1 + radial r^2), r in half sizes
  double tilt = 0.0;    // quadratic: x grows by tilt u^2
  double noise_px = 0.1;
  bool leftHalfOnly = false;
};

// Points of a rotated plate (radians of standard coordinates) with the given distortion of
// the pixel positions and centroid noise.
std::vector<PlatePoint> PointsOf(const FieldShape& shape, unsigned seed = 3) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> ux(1.0, shape.leftHalfOnly ? kCols / 2.0 : kCols);
  std::uniform_real_distribution<double> uy(1.0, kRows);
  std::normal_distribution<double> noise(0.0, shape.noise_px);
  const double half = 0.5 * kCols, c = std::cos(0.4), s = std::sin(0.4);
  std::vector<PlatePoint> points;
  for (int i = 0; i < shape.stars; ++i) {
    const double x = ux(random), y = uy(random);
    const double dx = x - 0.5 * (kCols + 1), dy = y - 0.5 * (kRows + 1);
    const double r2 = (dx * dx + dy * dy) / (half * half);
    // The pixel the star falls on, for the sky place that the undistorted offsets give.
    PlatePoint p;
    p.X = kRadPerPixel * (c * dx - s * dy);
    p.Y = kRadPerPixel * (s * dx + c * dy);
    p.x = x + dx * shape.radial * r2 + shape.tilt * dx * dx / half + noise(random);
    p.y = y + dy * shape.radial * r2 + noise(random);
    points.push_back(p);
  }
  return points;
}

struct ModelChoiceCase {
  const char* name;
  FieldShape shape;
  PlateOrder expected;
  double minUsedShare = 0.98;  // of the stars, kept by the fit
};

// Extra terms only for many stars, spread over the frame, on a field that needs them.
const ModelChoiceCase kModelChoice[] = {
    // (the distortion the affine model cannot follow may cost a star far out)
    {"few_stars_on_a_distorted_field", {15, 3e-3, 0.0}, PlateOrder::Affine, 0.85},
    {"many_stars_on_a_flat_field", {400, 0.0, 0.0}, PlateOrder::Affine},
    {"many_stars_with_radial_distortion", {400, 3e-3, 0.0}, PlateOrder::Cubic},
    {"many_stars_on_a_tilted_field", {400, 0.0, 2e-3}, PlateOrder::Quadratic},
    {"many_stars_in_one_half_only", {400, 3e-3, 0.0, 0.1, true}, PlateOrder::Affine, 0.85},
    {"tiny_distortion_below_the_noise", {60, 2e-5, 0.0, 0.3}, PlateOrder::Affine},
};

class PlateModelChoice : public ::testing::TestWithParam<ModelChoiceCase> {};

TEST_P(PlateModelChoice, ChoosesTheExpectedOrder) {
  const std::vector<PlatePoint> points = PointsOf(GetParam().shape);
  PlateFit fit;
  ASSERT_TRUE(FitPlate(points, kCols, kRows, kRadPerPixel, PlateOrder::Cubic, fit));
  EXPECT_EQ(fit.model.order, GetParam().expected);
  // Good stars are kept (a 3.5 sigma limit costs one in 2000 on a model that fits).
  EXPECT_GE(fit.usedCount, GetParam().minUsedShare * points.size());
}

INSTANTIATE_TEST_SUITE_P(Fields, PlateModelChoice, ::testing::ValuesIn(kModelChoice),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FitPlateTest, ExactDataGivesTheModelBack) {
  FieldShape shape{30};
  shape.noise_px = 0.0;
  const std::vector<PlatePoint> points = PointsOf(shape);
  PlateFit fit;
  ASSERT_TRUE(FitPlate(points, kCols, kRows, kRadPerPixel, PlateOrder::Cubic, fit));
  EXPECT_EQ(fit.usedCount, 30);
  for (const PlatePoint& p : points) {
    double X = 0.0, Y = 0.0;
    fit.model.Evaluate(p.x, p.y, X, Y);
    EXPECT_NEAR(X, p.X, 1e-6 * kRadPerPixel);
    EXPECT_NEAR(Y, p.Y, 1e-6 * kRadPerPixel);
  }
}

TEST(FitPlateTest, RejectsOutliersAndKeepsTheRest) {
  std::vector<PlatePoint> points = PointsOf({80});
  // Three mismatched stars, 2 to 8 pixels off.
  const int bad[] = {5, 17, 60};
  const double shift_px[] = {2.0, -8.0, 4.0};
  for (int k = 0; k < 3; ++k) points[bad[k]].X += shift_px[k] * kRadPerPixel;
  PlateFit fit;
  ASSERT_TRUE(FitPlate(points, kCols, kRows, kRadPerPixel, PlateOrder::Cubic, fit));
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(fit.used[bad[k]]) << bad[k];
  EXPECT_GE(fit.usedCount, 76);
  EXPECT_EQ(fit.model.order, PlateOrder::Affine);
  EXPECT_NEAR(fit.scatter / kRadPerPixel, 0.1, 0.03);
}

// A lone mismatched star in a corner: cubic terms could bend to meet it, lower the residuals
// of all stars enough to pass the F test, and keep it with a small residual of its own. It
// must be judged by its residual from the fit without it.
TEST(FitPlateTest, ALoneCornerOutlierDoesNotBuyItselfCubicTerms) {
  std::vector<PlatePoint> points = PointsOf({150, 0.0, 0.0, 0.3});
  PlatePoint corner;
  corner.x = 14.0;
  corner.y = 19.0;
  const double dx = corner.x - 0.5 * (kCols + 1), dy = corner.y - 0.5 * (kRows + 1);
  corner.X = kRadPerPixel * (std::cos(0.4) * dx - std::sin(0.4) * dy + 6.0);
  corner.Y = kRadPerPixel * (std::sin(0.4) * dx + std::cos(0.4) * dy - 9.0);
  points.push_back(corner);
  PlateFit fit;
  ASSERT_TRUE(FitPlate(points, kCols, kRows, kRadPerPixel, PlateOrder::Cubic, fit));
  EXPECT_FALSE(fit.used.back());
  EXPECT_EQ(fit.model.order, PlateOrder::Affine);
}

TEST(FitPlateTest, RefusesTooFewOrCollinearStars) {
  PlateFit fit;
  std::vector<PlatePoint> two = PointsOf({2});
  EXPECT_FALSE(FitPlate(two, kCols, kRows, kRadPerPixel, PlateOrder::Cubic, fit));
  std::vector<PlatePoint> line;
  for (int i = 0; i < 5; ++i) line.push_back({100.0 + 50 * i, 200.0 + 30 * i, 1e-5 * i, 2e-5 * i});
  EXPECT_FALSE(FitPlate(line, kCols, kRows, kRadPerPixel, PlateOrder::Cubic, fit));
}

// A field of a few bright stars placed to tiny errors among many faint ones, each point
// carrying the error its noise was drawn with.
struct MixedShape {
  int bright = 10;
  double brightError_px = 0.01;
  int faint = 200;
  double faintError_px = 0.5;
  double tilt = 0.0;
};

std::vector<PlatePoint> MixedField(const MixedShape& shape, unsigned seed) {
  std::vector<PlatePoint> points =
      PointsOf({shape.bright, 0.0, shape.tilt, shape.brightError_px}, seed);
  for (PlatePoint& p : points) p.error_px = shape.brightError_px;
  for (PlatePoint p : PointsOf({shape.faint, 0.0, shape.tilt, shape.faintError_px}, seed + 1000)) {
    p.error_px = shape.faintError_px;
    points.push_back(p);
  }
  return points;
}

std::vector<PlatePoint> WithoutErrors(std::vector<PlatePoint> points) {
  for (PlatePoint& p : points) p.error_px = 0.0;
  return points;
}

// How far the fit puts the frame centre from the truth (pixels).
double CentreError_px(const std::vector<PlatePoint>& points) {
  PlateFit fit;
  if (!FitPlate(points, kCols, kRows, kRadPerPixel, PlateOrder::Cubic, fit)) return 1e9;
  double X = 0.0, Y = 0.0;
  fit.model.Evaluate(0.5 * (kCols + 1), 0.5 * (kRows + 1), X, Y);
  return std::hypot(X, Y) / kRadPerPixel;
}

TEST(WeightedPlateFitTest, FaintStarsDoNotBlurTheCentreTheBrightOnesGive) {
  // Over many fields, the rms centre error of: all stars weighted, the bright ones alone,
  // all stars alike: about 0.005, 0.005 and 0.04 pixels.
  constexpr int kFields = 30;
  const MixedShape shape;
  double weighted = 0.0, brightAlone = 0.0, alike = 0.0;
  for (unsigned seed = 1; seed <= kFields; ++seed) {
    const std::vector<PlatePoint> points = MixedField(shape, seed);
    const std::vector<PlatePoint> bright(points.begin(), points.begin() + shape.bright);
    weighted += std::pow(CentreError_px(points), 2);
    brightAlone += std::pow(CentreError_px(bright), 2);
    alike += std::pow(CentreError_px(WithoutErrors(points)), 2);
  }
  weighted = std::sqrt(weighted / kFields);
  brightAlone = std::sqrt(brightAlone / kFields);
  alike = std::sqrt(alike / kFields);
  EXPECT_LT(weighted, 1.1 * brightAlone);
  EXPECT_GT(alike, 3.0 * weighted);
}

TEST(WeightedPlateFitTest, EachStarIsJudgedByItsOwnError) {
  std::vector<PlatePoint> points = MixedField({}, 5);
  // A bright star 0.3 pixels off: 15 times its error, yet within the faint stars' scatter.
  points[0].X += 0.3 * kRadPerPixel;
  // A faint star 1 pixel off: twice its error.
  const std::size_t faint = 20;
  points[faint].Y += 1.0 * kRadPerPixel;
  PlateFit fit;
  ASSERT_TRUE(FitPlate(points, kCols, kRows, kRadPerPixel, PlateOrder::Cubic, fit));
  EXPECT_FALSE(fit.used[0]);
  EXPECT_TRUE(fit.used[faint]);
  EXPECT_GE(fit.usedCount, 0.98 * points.size());
  // The scatter reported stays that of the plain residuals, the faint stars' 0.5 pixels.
  EXPECT_NEAR(fit.scatter / kRadPerPixel, 0.5, 0.1);
  // All stars alike, the bright star hides among the faint ones.
  ASSERT_TRUE(FitPlate(WithoutErrors(points), kCols, kRows, kRadPerPixel, PlateOrder::Cubic, fit));
  EXPECT_TRUE(fit.used[0]);
}

TEST(WeightedPlateFitTest, ExtraTermsThatOnlyTheBrightStarsShowAreKept) {
  // A tilt of 0.1 pixels at the frame's edge: 10 times the bright stars' errors, a tenth of
  // the faint stars'.
  const std::vector<PlatePoint> points = MixedField({30, 0.01, 300, 1.0, 1e-4}, 9);
  PlateFit fit;
  ASSERT_TRUE(FitPlate(points, kCols, kRows, kRadPerPixel, PlateOrder::Cubic, fit));
  EXPECT_EQ(fit.model.order, PlateOrder::Quadratic);
  ASSERT_TRUE(FitPlate(WithoutErrors(points), kCols, kRows, kRadPerPixel, PlateOrder::Cubic, fit));
  EXPECT_EQ(fit.model.order, PlateOrder::Affine);
}

TEST(WeightedPlateFitTest, EqualErrorsGiveTheFitOfUnknownOnes) {
  const std::vector<PlatePoint> unknown = PointsOf({400, 3e-3, 0.0, 0.2}, 11);
  PlateFit reference;
  ASSERT_TRUE(FitPlate(unknown, kCols, kRows, kRadPerPixel, PlateOrder::Cubic, reference));
  for (const double error_px : {0.2, 7.0}) {
    std::vector<PlatePoint> points = unknown;
    for (PlatePoint& p : points) p.error_px = error_px;
    PlateFit fit;
    ASSERT_TRUE(FitPlate(points, kCols, kRows, kRadPerPixel, PlateOrder::Cubic, fit));
    EXPECT_EQ(fit.model.order, reference.model.order) << error_px;
    EXPECT_EQ(fit.used, reference.used) << error_px;
    for (std::size_t k = 0; k < fit.model.xTerms.size(); ++k) {
      EXPECT_NEAR(fit.model.xTerms[k], reference.model.xTerms[k], 1e-9 * kRadPerPixel) << error_px;
      EXPECT_NEAR(fit.model.yTerms[k], reference.model.yTerms[k], 1e-9 * kRadPerPixel) << error_px;
    }
  }
}

TEST(PlateWeightsTest, InverseSquaredErrorsWithTheUnknownAtTheMedian) {
  struct Case {
    const char* name;
    std::vector<double> errors_px;
    std::vector<double> weights;
  };
  const Case cases[] = {
      {"all_known", {0.1, 0.2, 0.4}, {4.0, 1.0, 0.25}},
      {"unknown_weigh_as_the_median", {0.1, 0.0, 0.2, 0.4}, {4.0, 1.0, 1.0, 0.25}},
      {"unusable_are_unknown", {0.2, -0.1, std::nan(""), HUGE_VAL}, {1.0, 1.0, 1.0, 1.0}},
      {"none_known", {0.0, 0.0}, {1.0, 1.0}},
  };
  for (const Case& c : cases) {
    std::vector<PlatePoint> points;
    for (const double e : c.errors_px) points.push_back({0.0, 0.0, 0.0, 0.0, e});
    const std::vector<double> weights = PlateWeights(points);
    ASSERT_EQ(weights.size(), c.weights.size()) << c.name;
    for (std::size_t k = 0; k < weights.size(); ++k) EXPECT_DOUBLE_EQ(weights[k], c.weights[k]) << c.name << " " << k;
  }
}

}  // namespace
}  // namespace qv

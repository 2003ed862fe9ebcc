#include "reduction/trail_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "reduction/profile_fit.h"
#include "trail_frames.h"

namespace qv {
namespace {

using test::AlongAcross;
using test::RequestFor;
using test::Split;
using test::SyntheticStarFrame;
using test::TrailRecipe;
using test::TrailTruth;

// On frames without noise the fitted centre is the truth whatever the trail's length,
// direction and pixel phase: the model is integrated over each pixel, so no pixel phase
// pulls it (a bias above 0.02 pixels would show here).
TEST(TrailFitTest, NoBiasWithLengthDirectionAndPixelPhase) {
  const double lengths[] = {0, 3, 10, 20, 40};
  const double angles[] = {0.0, 0.3, std::numbers::pi / 4, 1.3, 2.4};
  const double phases[][2] = {{0, 0}, {0.25, 0.5}, {0.5, 0.13}, {-0.37, 0.41}};
  for (const double length : lengths)
    for (const double angle : angles)
      for (const auto& phase : phases) {
        TrailTruth truth{32 + phase[0], 32 + phase[1], length, angle, 200000};
        const SyntheticStarFrame frame(TrailRecipe(truth, 0, 1));
        const TrailFitResult fit = FitTrail(frame, RequestFor(truth, 1.0, 0.6, -0.4));
        SCOPED_TRACE(::testing::Message() << "length " << length << " angle " << angle << " phase " << phase[0]
                                          << "," << phase[1]);
        ASSERT_TRUE(fit.valid) << fit.failure;
        const AlongAcross error = Split(fit.x - truth.x, fit.y - truth.y, angle);
        EXPECT_LT(std::fabs(error.along), 0.02);
        EXPECT_LT(std::fabs(error.across), 0.02);
        // The light of the whole trail, whatever its length.
        EXPECT_NEAR(fit.flux, truth.flux, 0.01 * truth.flux);
      }
}

// With no length the model is a star: the fit agrees with the star profile fit.
TEST(TrailFitTest, ZeroLengthIsAStar) {
  TrailTruth truth{30.3, 33.7, 0, 0, 20000};
  const SyntheticStarFrame frame(TrailRecipe(truth, 6, 5));
  const TrailFitResult trail = FitTrail(frame, RequestFor(truth, 6, 0.4, 0.3));
  ProfileFit star;
  ASSERT_TRUE(FitStarProfile(frame, 30, 34, 6, 6, 30.5, 33.5, test::kTrailSky, star));
  ASSERT_TRUE(trail.valid);
  EXPECT_NEAR(trail.x, star.x, 0.01);
  EXPECT_NEAR(trail.y, star.y, 0.01);
  // The star fit also fits the width: its error is a little larger than the trail fit's.
  EXPECT_NEAR(trail.alongError_px, star.error_px, 0.3 * star.error_px);
}

// The errors of a trail are correlated on the frame's axes when it runs at a slant, and
// along it they are larger than across.
TEST(TrailFitTest, CovarianceFollowsTheTrail) {
  TrailTruth truth{32, 32, 20, std::numbers::pi / 4, 30000};
  const SyntheticStarFrame frame(TrailRecipe(truth, 8, 2));
  const TrailFitResult fit = FitTrail(frame, RequestFor(truth, 8));
  ASSERT_TRUE(fit.valid);
  EXPECT_GT(fit.alongError_px, 2 * fit.acrossError_px);
  EXPECT_GT(fit.covXY, 0.5 * std::sqrt(fit.varX * fit.varY));
  EXPECT_NEAR(fit.varX, fit.varY, 0.1 * fit.varX);
}

// What does not belong to the trail: a star crossing it (masked by the caller), a cosmic ray
// (rejected by its residual), a saturated column (left out). Each is counted, and the centre
// stays on the truth.
TEST(TrailFitTest, MasksWhatDoesNotBelong) {
  const TrailTruth truth{32.2, 31.6, 20, 0.2, 40000};
  struct Case {
    const char* what;
    void (*spoil)(test::SyntheticFrameRecipe&);
    bool maskStar;
    int TrailFitResult::*counted;
  };
  const Case cases[] = {
      {"a star across the trail", [](test::SyntheticFrameRecipe& r) { r.stars.push_back({38.0, 33.8, 60000}); }, true,
       &TrailFitResult::maskedByStars},
      {"a cosmic ray on the trail",
       [](test::SyntheticFrameRecipe& r) { r.cosmicRays.push_back({27.0, 30.0, 28.0, 31.0, 6000}); }, false,
       &TrailFitResult::rejected},
      {"a saturated column",
       [](test::SyntheticFrameRecipe& r) {
         for (int y = 1; y <= r.rows; ++y) r.hotPixels.push_back({29, y, 70000});
       },
       false, &TrailFitResult::saturated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::SyntheticFrameRecipe recipe = TrailRecipe(truth, 8, 3);
    c.spoil(recipe);
    const SyntheticStarFrame frame(recipe);
    TrailFitRequest request = RequestFor(truth, 8);
    if (c.maskStar) request.masks.push_back({38.0, 33.8, 5.0});
    const TrailFitResult fit = FitTrail(frame, request);
    ASSERT_TRUE(fit.valid) << fit.failure;
    EXPECT_GT(fit.*(c.counted), 0);
    EXPECT_TRUE(fit.Masked());
    EXPECT_LT(std::hypot(fit.x - truth.x, fit.y - truth.y), 4 * std::hypot(fit.alongError_px, fit.acrossError_px));
  }
}

// A trail that leaves the frame: measured while most of it is on the frame, left out with
// the reason when most of it is off.
TEST(TrailFitTest, TrailAtTheFrameEdge) {
  const TrailTruth partly{8, 32, 20, 0, 40000};  // from x = -2 to 18: 2.5 of 20 pixels off
  const SyntheticStarFrame frame(TrailRecipe(partly, 8, 4));
  const TrailFitResult fit = FitTrail(frame, RequestFor(partly, 8));
  ASSERT_TRUE(fit.valid) << fit.failure;
  EXPECT_NEAR(fit.shareOnFrame, 0.875, 0.01);
  EXPECT_LT(std::hypot(fit.x - partly.x, fit.y - partly.y), 4 * std::hypot(fit.alongError_px, fit.acrossError_px));

  const TrailTruth mostly{-1, 32, 20, 0, 40000};  // 11.5 of 20 pixels off
  const SyntheticStarFrame off(TrailRecipe(mostly, 8, 4));
  const TrailFitResult refused = FitTrail(off, RequestFor(mostly, 8));
  EXPECT_FALSE(refused.valid);
  EXPECT_EQ(refused.failure, "The trail lies mostly outside the frame.");
}

TEST(TrailFitTest, RefusesSkyWithoutObject) {
  TrailTruth empty{32, 32, 10, 0.5, 0};
  const SyntheticStarFrame frame(TrailRecipe(empty, 8, 6));
  TrailFitRequest request = RequestFor(empty, 8);
  const TrailFitResult fit = FitTrail(frame, request);
  // Noise alone may give a positive flux, but never a significant one.
  if (fit.valid) {
    EXPECT_LT(fit.flux, 4 * fit.fluxError);
  }
  request.noise = 0;
  EXPECT_FALSE(FitTrail(frame, request).valid);
}

// A prediction that gives a trail too short and turned: with refinement the fit finds the
// length and direction the pixels show, and the centre with them.
TEST(TrailFitTest, RefinesLengthAndDirection) {
  const TrailTruth truth{31.4, 32.7, 24, 0.6, 60000};
  const SyntheticStarFrame frame(TrailRecipe(truth, 8, 8));
  TrailFitRequest request = RequestFor(truth, 8, 0.8, 0.5);
  request.shape.length_px = 19;
  request.shape.angle_rad = 0.6 + 5 * std::numbers::pi / 180;
  const TrailFitResult fixed = FitTrail(frame, request);
  request.refineShape = true;
  const TrailFitResult refined = FitTrail(frame, request);
  ASSERT_TRUE(fixed.valid && refined.valid);
  EXPECT_TRUE(refined.shapeRefined);
  // The renderer's row of stars reaches its ends: a trail of the model about 1.5 % longer.
  EXPECT_NEAR(refined.shape.length_px, 24, 0.6);
  EXPECT_NEAR(refined.shape.angle_rad, 0.6, 0.2 * std::numbers::pi / 180);
  EXPECT_LT(std::hypot(refined.x - truth.x, refined.y - truth.y), 0.05);
  EXPECT_GT(fixed.chi2PerFreedom, 1.5 * refined.chi2PerFreedom);
}

// The bound of a star from the Fisher matrix agrees with the closed form of a
// background-limited Gaussian star.
TEST(TrailCentreBoundTest, StarAgreesWithClosedForm) {
  const TrailTruth star{32, 32, 0, 0, 5000};
  CentreCovariance bound;
  ASSERT_TRUE(TrailCentreBound(test::ShapeOf(star), star.x, star.y, star.flux, 8, 0, 64, 64, bound));
  const double snr = test::OptimalSnr(star.flux, test::kTrailFwhm, 8);
  EXPECT_NEAR(std::sqrt(bound.varX), ProfileCentreError_px(test::kTrailFwhm, snr), 0.05 * std::sqrt(bound.varX));
  EXPECT_NEAR(bound.varX, bound.varY, 1e-9);
  EXPECT_NEAR(bound.covXY, 0, 1e-9);
}

}  // namespace
}  // namespace qv

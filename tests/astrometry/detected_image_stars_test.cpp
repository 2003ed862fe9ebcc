#include "astrometry/detected_image_stars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "support/synthetic_star_frame.h"

namespace qv {
namespace {

using test::SyntheticFrameRecipe;
using test::SyntheticStar;
using test::SyntheticStarFrame;

// The position error given to each star must be its true scatter: smaller, and the plate fit
// trusts faint stars too much; larger, and it leans on the bright ones too much.
TEST(ImageStarsOfTest, PositionErrorsAreTheScatterOfTheCentroids) {
  for (const double snr : {15.0, 60.0}) {
    SyntheticFrameRecipe recipe;
    recipe.cols = recipe.rows = 400;
    recipe.readNoise = 10.0;
    recipe.gain = 2.0;
    recipe.seed = 3;
    const double flux = test::FluxForSnr(snr, recipe.fwhm, test::SkyPixelNoise(recipe));
    std::mt19937 random(5);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 10; ++j)
        recipe.stars.push_back({40.0 * i + 20.0 + fraction(random), 40.0 * j + 20.0 + fraction(random), flux});
    DetectionSettings settings;
    settings.gain = recipe.gain;
    const std::vector<ImageStar> found = ImageStarsOf(DetectStars(SyntheticStarFrame(recipe), settings));

    double sumSquares = 0.0;
    int count = 0;
    for (const SyntheticStar& truth : recipe.stars) {
      for (const ImageStar& star : found) {
        if (std::hypot(star.x - truth.x, star.y - truth.y) > 2.0) continue;
        ASSERT_GT(star.positionError_px, 0.0);
        sumSquares += (std::pow(star.x - truth.x, 2) + std::pow(star.y - truth.y, 2)) /
                      (star.positionError_px * star.positionError_px);
        ++count;
      }
    }
    ASSERT_GE(count, 95) << "S/N " << snr;
    // Per axis, in units of the error given: about 1 (the floor makes it a little less for
    // bright stars; 200 values scatter by 5 %).
    EXPECT_NEAR(std::sqrt(sumSquares / (2 * count)), 1.0, 0.3) << "S/N " << snr;
  }
}

TEST(ImageStarsOfTest, ASaturatedStarHasNoKnownError) {
  SyntheticFrameRecipe recipe;
  recipe.cols = recipe.rows = 128;
  recipe.saturation = 30000.0;
  recipe.stars = {{40.3, 40.6, 2.0e6}, {90.8, 80.2, 2.0e4}};
  DetectionSettings settings;
  settings.saturation = 30000;
  const std::vector<ImageStar> found = ImageStarsOf(DetectStars(SyntheticStarFrame(recipe), settings));
  ASSERT_EQ(found.size(), 2u);
  for (const ImageStar& star : found) {
    EXPECT_EQ(star.positionError_px > 0.0, !star.saturated) << star.x << " " << star.y;
  }
  EXPECT_TRUE(found[0].saturated);
}

TEST(CentroidErrorTest, PhotonLimitAboveAFloorAndUnknownWithoutWidthOrSnr) {
  // sqrt(2) sigma / snr for a star of 3 pixels FWHM at S/N 10: 0.18 pixels.
  EXPECT_NEAR(CentroidError_px(3.0, 10.0), 0.1802, 0.001);
  // However bright the star, something is left.
  EXPECT_GT(CentroidError_px(3.0, 1e6), 0.005);
  EXPECT_LT(CentroidError_px(3.0, 1e6), 0.03);
  for (const auto& [fwhm, snr] : {std::pair{0.0, 10.0}, {3.0, 0.0}, {std::nan(""), 10.0}, {3.0, -5.0}})
    EXPECT_EQ(CentroidError_px(fwhm, snr), 0.0) << fwhm << " " << snr;
}

}  // namespace
}  // namespace qv

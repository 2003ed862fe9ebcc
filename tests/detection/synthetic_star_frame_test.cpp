// The renderer of test frames is the truth the detection and plate-solving tests rely on:
// its stars must carry the flux and sit at the place they were given.
#include "support/synthetic_star_frame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv::test {
namespace {

struct Moments {
  double sum = 0, x = 0, y = 0;
};

// Sum and centre of light above the sky within a box.
Moments LightIn(const SyntheticStarFrame& frame, double sky, int x0, int y0, int x1, int y1) {
  Moments m;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double v = frame.GetPixel(x, y) - sky;
      m.sum += v;
      m.x += v * x;
      m.y += v * y;
    }
  }
  m.x /= m.sum;
  m.y /= m.sum;
  return m;
}

TEST(SyntheticStarFrame, StarsCarryTheirFluxAtTheirPlace) {
  struct Case {
    StarProfile profile;
    double fwhm;
    double tolerance;  // of the flux, relative: a Moffat image reaches beyond the box
  };
  for (const Case c : {Case{StarProfile::kGaussian, 2.0, 1e-3}, Case{StarProfile::kGaussian, 4.5, 1e-3},
                       Case{StarProfile::kMoffat, 3.0, 0.02}}) {
    SyntheticFrameRecipe recipe;
    recipe.cols = recipe.rows = 121;
    recipe.profile = c.profile;
    recipe.fwhm = c.fwhm;
    recipe.skyLevel = 100.0;
    recipe.stars = {{60.37, 58.81, 1.0e5}};
    const SyntheticStarFrame frame(recipe);
    const Moments m = LightIn(frame, recipe.skyLevel, 1, 1, 121, 121);
    EXPECT_NEAR(m.sum, 1.0e5, c.tolerance * 1.0e5);
    EXPECT_NEAR(m.x, 60.37, 0.002);
    EXPECT_NEAR(m.y, 58.81, 0.002);
  }
}

TEST(SyntheticStarFrame, SkyNoiseSaturationAndDefects) {
  SyntheticFrameRecipe recipe;
  recipe.cols = 200;
  recipe.rows = 100;
  recipe.skyLevel = 1000.0;
  recipe.gradientX = 2.0;
  recipe.readNoise = 5.0;
  recipe.gain = 2.0;  // photon noise sqrt(1000 / 2) = 22.4 counts
  recipe.saturation = 20000.0;
  recipe.stars = {{150.2, 50.6, 1.0e6}};
  recipe.hotPixels = {{20, 20, 3000.0}};
  recipe.cosmicRays = {{40.0, 70.0, 49.0, 70.0, 5000.0}};
  const SyntheticStarFrame frame(recipe);

  // The sky: the level at the centre, the slope, and the noise of both kinds together.
  double sum = 0.0;
  double sumSquares = 0.0;
  int count = 0;
  for (int y = 30; y <= 90; ++y) {
    for (int x = 60; x <= 140; ++x) {
      const double v = frame.GetPixel(x, y) - recipe.gradientX * (x - 100.5);
      sum += v;
      sumSquares += v * v;
      ++count;
    }
  }
  const double mean = sum / count;
  EXPECT_NEAR(mean, 1000.0, 1.0);
  EXPECT_NEAR(std::sqrt(sumSquares / count - mean * mean), SkyPixelNoise(recipe), 0.6);
  EXPECT_NEAR(SkyPixelNoise(recipe), std::sqrt(25.0 + 500.0), 1e-9);

  // The star's core is clipped; hot pixel and hit land where they were put.
  EXPECT_EQ(frame.GetPixel(150, 51), 20000);
  EXPECT_GT(frame.GetPixel(20, 20), 3500);
  EXPECT_GT(frame.GetPixel(45, 70), 1300);
  EXPECT_LT(frame.GetPixel(45, 72), 1300);
  EXPECT_EQ(frame.GetPixel(0, 5), 0);
  EXPECT_EQ(frame.GetPixel(201, 5), 0);
}

TEST(SyntheticStarFrame, SnrAndFluxAreInverse) {
  EXPECT_NEAR(OptimalSnr(FluxForSnr(7.0, 3.2, 12.0), 3.2, 12.0), 7.0, 1e-12);
  // A Gaussian of sigma 1 against unit noise: S/N = flux / sqrt(4 pi).
  EXPECT_NEAR(OptimalSnr(std::sqrt(4.0 * M_PI), kFwhmPerSigma, 1.0), 1.0, 1e-12);
}

TEST(SyntheticStarFrame, GlowCarriesItsFluxAtItsPlace) {
  SyntheticFrameRecipe recipe;
  recipe.cols = recipe.rows = 200;
  recipe.skyLevel = 10.0;
  recipe.glows = {{97.3, 103.8, 30.0, 2.0e6}};
  const SyntheticStarFrame frame(recipe);
  const Moments m = LightIn(frame, recipe.skyLevel, 1, 1, 200, 200);
  EXPECT_NEAR(m.sum, 2.0e6, 2.0e3);
  EXPECT_NEAR(m.x, 97.3, 0.01);
  EXPECT_NEAR(m.y, 103.8, 0.01);
}

TEST(SyntheticStarFrame, TrailSpreadsTheFluxAlongItsPath) {
  SyntheticFrameRecipe recipe;
  recipe.cols = 100;
  recipe.rows = 60;
  recipe.skyLevel = 10.0;
  recipe.trails = {{20.0, 30.0, 80.0, 30.0, 6.0e5}};
  const SyntheticStarFrame frame(recipe);
  const Moments m = LightIn(frame, recipe.skyLevel, 1, 1, 100, 60);
  EXPECT_NEAR(m.sum, 6.0e5, 100.0);
  EXPECT_NEAR(m.x, 50.0, 0.01);
  EXPECT_NEAR(m.y, 30.0, 0.01);
  // Evenly along the way: the middle as bright as a point a third of the way.
  EXPECT_NEAR(frame.GetPixel(50, 30), frame.GetPixel(40, 30), 2.0);
}

}  // namespace
}  // namespace qv::test

#include "detection/background_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "support/synthetic_star_frame.h"

namespace qv {
namespace {

using test::SyntheticFrameRecipe;
using test::SyntheticStarFrame;

// Samples of a sky of the given level, slope (counts per pixel along x) and noise, on a
// 32 x 32 grid about the centre of a box.
std::vector<SkySample> SkySamples(double level, double slope, double noise, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> normal(0.0, noise);
  const auto sky = [&](double dx) { return static_cast<float>(std::round(level + slope * dx + normal(random))); };
  std::vector<SkySample> samples;
  for (int j = 0; j < 32; ++j) {
    for (int i = 0; i < 32; ++i) {
      const double dx = 2.0 * i - 31.0;
      const double dy = 2.0 * j - 31.0;
      samples.push_back({sky(dx), sky(dx + 1.0), sky(dx), static_cast<float>(dx), static_cast<float>(dy)});
    }
  }
  return samples;
}

TEST(EstimateSky, LevelAndNoiseOfSkyWithAndWithoutSlope) {
  struct Case {
    double slope;  // counts per pixel
    double noise;
  };
  // Whole counts: the noise must not come out in steps of the rounding (9.4 or 10.5 for 10).
  for (const Case c : {Case{0.0, 10.0}, Case{8.0, 10.0}, Case{-3.0, 3.0}, Case{0.0, 40.0}}) {
    const SkyEstimate sky = EstimateSky(SkySamples(1000.0, c.slope, c.noise, 1));
    EXPECT_NEAR(sky.level, 1000.0, 0.15 * c.noise) << "slope " << c.slope;
    EXPECT_NEAR(sky.noise, c.noise, 0.06 * c.noise) << "slope " << c.slope;
  }
}

TEST(EstimateSky, StarsDoNotRaiseTheLevelNorTheNoise) {
  // A tenth of the samples on star light far above the sky.
  std::vector<SkySample> samples = SkySamples(1000.0, 0.0, 10.0, 2);
  std::mt19937 random(3);
  std::uniform_real_distribution<float> light(50.0F, 5000.0F);
  for (std::size_t i = 0; i < samples.size(); i += 10) {
    samples[i].value += light(random);
    samples[i].right += light(random);
  }
  const SkyEstimate sky = EstimateSky(samples);
  EXPECT_NEAR(sky.level, 1000.0, 1.5);
  EXPECT_NEAR(sky.noise, 10.0, 0.6);
}

TEST(EstimateSky, FlatAndEmptyData) {
  const std::vector<SkySample> flat(100, SkySample{500.0F, 500.0F, 500.0F, 0.0F, 0.0F});
  const SkyEstimate sky = EstimateSky(flat);
  EXPECT_DOUBLE_EQ(sky.level, 500.0);
  // Whole counts carry at least their rounding noise, 1 / sqrt(12).
  EXPECT_NEAR(sky.noise, 0.2887, 1e-4);
  EXPECT_DOUBLE_EQ(EstimateSky({}).level, 0.0);
}

TEST(BackgroundMap, FollowsAGradientToTheCornersAndIgnoresStars) {
  SyntheticFrameRecipe recipe;
  recipe.cols = 700;
  recipe.rows = 450;
  recipe.skyLevel = 2000.0;
  recipe.gradientX = 1.5;
  recipe.gradientY = -2.0;
  recipe.readNoise = 8.0;
  std::mt19937 random(4);
  std::uniform_real_distribution<double> x(1.0, recipe.cols);
  std::uniform_real_distribution<double> y(1.0, recipe.rows);
  for (int i = 0; i < 300; ++i) recipe.stars.push_back({x(random), y(random), 30000.0});
  const SyntheticStarFrame frame(recipe);
  const BackgroundMap map(frame.pixels().data(), recipe.cols, recipe.rows, 128);
  const auto truth = [&](int px, int py) {  // 0-based
    return recipe.skyLevel + recipe.gradientX * (px + 1 - 0.5 * (recipe.cols + 1)) +
           recipe.gradientY * (py + 1 - 0.5 * (recipe.rows + 1));
  };
  std::vector<float> level(recipe.cols);
  std::vector<float> noise(recipe.cols);
  for (const int py : {0, 100, 225, 449}) {
    map.Row(py, level.data(), noise.data());
    // The same levels for a piece of the row, from its second pixel on.
    std::vector<double> block(recipe.cols - 1);
    map.LevelsAlongRow(py, 1, recipe.cols - 1, block.data());
    for (const int px : {1, 64, 350, 699}) {
      // A third of the noise, at the corners too, where the level is extrapolated.
      EXPECT_NEAR(level[px], truth(px, py), 2.7) << px << " " << py;
      EXPECT_NEAR(map.LevelAt(px, py), level[px], 0.01);
      EXPECT_NEAR(block[px - 1], level[px], 0.01);
      EXPECT_NEAR(map.NoiseAt(px, py), noise[px], 0.01);
      EXPECT_NEAR(noise[px], 8.0, 0.8) << px << " " << py;
    }
  }
  EXPECT_NEAR(map.typicalLevel(), recipe.skyLevel, 100.0);
  EXPECT_NEAR(map.typicalNoise(), 8.0, 0.3);
}

}  // namespace
}  // namespace qv

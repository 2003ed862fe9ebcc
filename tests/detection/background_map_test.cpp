#include "detection/background_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace qv {
namespace {

std::vector<SkySample> NormalSamples(double level, double noise, int count, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<float> normal(static_cast<float>(level), static_cast<float>(noise));
  std::vector<SkySample> samples;
  for (int i = 0; i < count; ++i) samples.push_back({normal(random), normal(random), normal(random), 0.0F, 0.0F});
  return samples;
}

TEST(EstimateSky, LevelAndNoiseOfPlainSky) {
  const SkyEstimate sky = EstimateSky(NormalSamples(1000.0, 10.0, 20000, 1));
  EXPECT_NEAR(sky.level, 1000.0, 0.3);
  EXPECT_NEAR(sky.noise, 10.0, 0.2);
}

}  // namespace
}  // namespace qv

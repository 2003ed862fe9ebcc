#include "detection/background_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace qv {
namespace {

std::vector<SkyPair> NormalPairs(double level, double noise, int count, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<float> normal(static_cast<float>(level), static_cast<float>(noise));
  std::vector<SkyPair> pairs;
  for (int i = 0; i < count; ++i) pairs.push_back({normal(random), normal(random)});
  return pairs;
}

TEST(EstimateSky, LevelAndNoiseOfPlainSky) {
  const SkyEstimate sky = EstimateSky(NormalPairs(1000.0, 10.0, 20000, 1));
  EXPECT_NEAR(sky.level, 1000.0, 0.3);
  EXPECT_NEAR(sky.noise, 10.0, 0.2);
}

}  // namespace
}  // namespace qv

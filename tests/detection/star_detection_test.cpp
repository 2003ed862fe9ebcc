#include "detection/star_detection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "support/synthetic_star_frame.h"

namespace qv {
namespace {

using test::SyntheticFrameRecipe;
using test::SyntheticStarFrame;

TEST(StarDetectionSmoke, FindsOneStar) {
  SyntheticFrameRecipe recipe;
  recipe.cols = 128;
  recipe.rows = 96;
  recipe.stars = {{40.3, 50.7, 20000.0}, {90.55, 20.1, 5000.0}};
  const SyntheticStarFrame frame(recipe);
  const StarDetection found = DetectStars(frame, {});
  for (const auto& s : found.stars) std::printf("%.4f %.4f flux %.1f fwhm %.3f snr %.1f el %.3f area %d\n", s.x, s.y, s.flux, s.fwhm, s.snr, s.elongation, s.area);
  std::printf("sky %.3f noise %.3f typ %.3f hot %d cr %d tr %d bl %d\n", found.skyLevel, found.skyNoise, found.typicalFwhm, found.hotPixels, found.cosmicRays, found.trails, found.blends);
  EXPECT_EQ(found.stars.size(), 2u);
}

}  // namespace
}  // namespace qv

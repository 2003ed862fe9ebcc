// The width and S/N of a star image: a Gaussian star's width whatever the box the observer
// chose, and its S/N against the noise it was given.
#include "reduction/star_spread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "memory_image.h"

namespace qv {
namespace {

constexpr double kFwhmPerSigma = 2.3548200450309493;
constexpr double kSky = 1000;

TEST(MeasureStarSpread, FindsTheWidthOfAGaussianWhateverTheBox) {
  for (const double sigma : {0.8, 1.3, 2.5, 4.0}) {
    for (const int half : {2, 3, 7, 12}) {
      test::MemoryImage frame(80, 80, static_cast<std::uint16_t>(kSky));
      frame.AddGaussian(40.3, 39.6, 5000, sigma);
      const StarSpread spread = MeasureStarSpread(frame, 40.3, 39.6, half, half, kSky, 10.0);
      EXPECT_NEAR(spread.fwhm_px, kFwhmPerSigma * sigma, 0.05 * kFwhmPerSigma * sigma)
          << "sigma " << sigma << " box " << half;
    }
  }
}

// The S/N of the light weighted by the star's profile: flux / (noise sqrt(4 pi) sigma),
// within the scatter of the noise.
TEST(MeasureStarSpread, GivesTheProfileWeightedSignalToNoise) {
  const double sigma = 1.5, noise = 20.0, peak = 400.0;
  const double flux = 2.0 * std::acos(-1.0) * sigma * sigma * peak;
  const double expected = flux / (noise * std::sqrt(4.0 * std::acos(-1.0)) * sigma);
  std::mt19937 random(5);
  double sum = 0;
  constexpr int kFrames = 20;
  for (int k = 0; k < kFrames; ++k) {
    test::MemoryImage frame(40, 40, static_cast<std::uint16_t>(kSky));
    frame.AddGaussian(20.4, 19.8, peak, sigma);
    frame.AddNoise(noise, random);
    sum += MeasureStarSpread(frame, 20.4, 19.8, 3, 3, kSky, noise).snr;
  }
  EXPECT_NEAR(sum / kFrames, expected, 0.1 * expected);
}

TEST(MeasureStarSpread, NoLightGivesNothingAndANoiselessFrameAFiniteSignalToNoise) {
  test::MemoryImage empty(30, 30, static_cast<std::uint16_t>(kSky));
  const StarSpread none = MeasureStarSpread(empty, 15, 15, 3, 3, kSky, 10.0);
  EXPECT_EQ(none.fwhm_px, 0.0);
  EXPECT_EQ(none.snr, 0.0);
  test::MemoryImage star(30, 30, static_cast<std::uint16_t>(kSky));
  star.AddGaussian(15.2, 14.7, 3000, 1.4);
  const StarSpread noiseless = MeasureStarSpread(star, 15.2, 14.7, 3, 3, kSky, 0.0);
  EXPECT_GT(noiseless.snr, 1000.0);
  EXPECT_TRUE(std::isfinite(noiseless.snr));
}

}  // namespace
}  // namespace qv

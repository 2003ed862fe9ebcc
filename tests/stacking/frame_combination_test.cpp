// The combination of resampled frames: a trail in one frame of twenty clipped away and
// counted against that frame, the median and the clipped mean of clean frames alike within
// the noise, pixels that no frame covers left without data, and a stop by the observer.
#include "stacking/frame_combination.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace qv {
namespace {

constexpr int kCols = 120, kRows = 90;
constexpr double kNoise = 10;

// Twenty frames of sky at 1000 with normal noise and a star in the middle.
std::vector<std::vector<float>> CleanFrames(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> normal(0, kNoise);
  std::vector<std::vector<float>> frames(count, std::vector<float>(kCols * kRows));
  for (auto& frame : frames)
    for (int y = 1; y <= kRows; ++y)
      for (int x = 1; x <= kCols; ++x) {
        const double r2 = (x - 60.0) * (x - 60.0) + (y - 45.0) * (y - 45.0);
        frame[(y - 1) * kCols + x - 1] = static_cast<float>(1000 + 3000 * std::exp(-r2 / 4) + normal(random));
      }
  return frames;
}

// Held in memory, or (heldBytes 0) every frame through the temporary file.
CombinedStack Stack(const std::vector<std::vector<float>>& frames, Combination how, int threads = 1,
                    std::uint64_t heldBytes = kHeldBytes) {
  CombinationOptions options{how, 3.0, threads};
  options.heldBytes = heldBytes;
  FrameStacker stacker(kCols, kRows, options);
  std::string error;
  for (const auto& frame : frames) EXPECT_TRUE(stacker.AddResampled(frame, error)) << error;
  return stacker.Combine();
}

TEST(FrameCombination, ClipsASatelliteTrailInOneFrameOfTwenty) {
  std::vector<std::vector<float>> frames = CleanFrames(20, 1);
  const std::vector<std::vector<float>> clean = frames;
  // A trail of 2000 counts across frame 7, through the star.
  int trailPixels = 0;
  for (int x = 1; x <= kCols; ++x)
    for (int y = 44; y <= 46; ++y) {
      frames[7][(y - 1) * kCols + x - 1] += 2000;
      ++trailPixels;
    }
  const CombinedStack stack = Stack(frames, Combination::kClippedMean, 2);
  const CombinedStack reference = Stack(clean, Combination::kClippedMean);
  // Through the temporary file the same.
  EXPECT_EQ(Stack(frames, Combination::kClippedMean, 1, 0).pixels, stack.pixels);
  ASSERT_TRUE(stack.failure.empty());
  double worst = 0;
  for (int x = 1; x <= kCols; ++x)
    worst = std::max(worst, std::fabs(static_cast<double>(stack.pixels[44 * kCols + x - 1]) - reference.pixels[44 * kCols + x - 1]));
  // Without clipping the trail would add 100 counts to the mean; left out it adds nothing but
  // the loss of one frame's noise.
  EXPECT_LT(worst, 4 * kNoise / std::sqrt(19.0));
  EXPECT_GE(stack.rejectedPixels[7], trailPixels);
  for (int k = 0; k < 20; ++k) {
    EXPECT_EQ(stack.coveredPixels[k], kCols * kRows);
    // Clean frames lose a few pixels to the clipping of plain noise, far fewer than the trail.
    if (k != 7) {
      EXPECT_LT(stack.rejectedPixels[k], 0.02 * kCols * kRows) << k;
    }
  }
}

TEST(FrameCombination, TheMedianAndTheClippedMeanOfCleanFramesAgree) {
  const std::vector<std::vector<float>> frames = CleanFrames(20, 2);
  const CombinedStack mean = Stack(frames, Combination::kClippedMean);
  const CombinedStack median = Stack(frames, Combination::kMedian, 2);
  double sum = 0, sum2 = 0;
  for (std::size_t i = 0; i < mean.pixels.size(); ++i) {
    const double d = mean.pixels[i] - median.pixels[i];
    sum += d;
    sum2 += d * d;
  }
  const double n = static_cast<double>(mean.pixels.size());
  // Each is the sky to about the noise over the square root of 20; they differ by less.
  EXPECT_LT(std::fabs(sum / n), 0.3);
  EXPECT_LT(std::sqrt(sum2 / n), kNoise / std::sqrt(20.0));
  // And the star's peak is the same.
  EXPECT_NEAR(mean.pixels[44 * kCols + 59], 4000, 3 * kNoise / std::sqrt(20.0));
  EXPECT_NEAR(median.pixels[44 * kCols + 59], 4000, 4 * kNoise / std::sqrt(20.0));
}

TEST(FrameCombination, CountsOnlyTheFramesThatCoverAPixel) {
  const float none = std::numeric_limits<float>::quiet_NaN();
  std::vector<std::vector<float>> frames(3, std::vector<float>(kCols * kRows, none));
  // Frame 0 covers the left half with 100, frame 1 everything with 200, frame 2 nothing of
  // the right third.
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kCols; ++x) {
      if (x <= kCols / 2) frames[0][(y - 1) * kCols + x - 1] = 100;
      if (y > 1) frames[1][(y - 1) * kCols + x - 1] = 200;
    }
  for (Combination how : {Combination::kClippedMean, Combination::kMedian}) {
    const CombinedStack stack = Stack(frames, how);
    EXPECT_FLOAT_EQ(stack.pixels[10 * kCols + 9], 150);
    EXPECT_FLOAT_EQ(stack.pixels[10 * kCols + 99], 200);
    EXPECT_FLOAT_EQ(stack.pixels[0 * kCols + 9], 100);
    EXPECT_TRUE(std::isnan(stack.pixels[0 * kCols + 99]));
    EXPECT_EQ(stack.coveredPixels[0], kCols / 2 * kRows);
    EXPECT_EQ(stack.coveredPixels[1], kCols * (kRows - 1));
    EXPECT_EQ(stack.coveredPixels[2], 0);
  }
}

TEST(FrameCombination, WeighsEachFrameByItsNoise) {
  // A frame under cloud, brightened back, is as noisy as four clear ones: its weight is a
  // quarter. Of values alike but for the noise none is clipped and the mean is weighted.
  const float values[5] = {100, 104, 96, 100, 120};
  const float weights[5] = {1, 1, 1, 1, 0.25f};
  bool rejected[5];
  CombinationOptions options;
  options.kappa = 10;
  EXPECT_FLOAT_EQ(CombinePixel(values, 5, options, rejected, weights), (400 + 0.25f * 120) / 4.25f);
  for (bool r : rejected) EXPECT_FALSE(r);
  EXPECT_FLOAT_EQ(CombinePixel(values, 5, options, rejected), 104);
  // The weights go with the frames into the stacker.
  FrameStacker stacker(2, 1, options);
  std::string error;
  ASSERT_TRUE(stacker.AddResampled({10, 10}, error, 3));
  ASSERT_TRUE(stacker.AddResampled({30, 30}, error, 1));
  EXPECT_FLOAT_EQ(stacker.Combine().pixels[1], 15);
}

TEST(FrameCombination, StopsWhenTheObserverSaysSoAndRefusesAFrameOfAnotherSize) {
  FrameStacker stacker(kCols, kRows, {});
  std::string error;
  EXPECT_FALSE(stacker.AddResampled(std::vector<float>(10), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(stacker.Combine().failure.empty());
  ASSERT_TRUE(stacker.AddResampled(std::vector<float>(kCols * kRows, 1.0f), error));
  const CombinedStack stopped = stacker.Combine([](double) { return false; });
  EXPECT_TRUE(stopped.stopped);
  EXPECT_TRUE(stopped.pixels.empty());
}

}  // namespace
}  // namespace qv

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "memory_image.h"
#include "reduction/background.h"
#include "reduction/centroid.h"
#include "reduction/intensity.h"
#include "reduction/recentred_centroid.h"

namespace qv {
namespace {

using test::MemoryImage;

struct CentroidResult {
  double xc = 0.0, yc = 0.0, S = 0.0;
  int N = 0;
};

CentroidResult RunCenteroid(const PixelSource& image, int X, int Y, int dX, int dY, float Bk,
                            std::uint16_t displayBackground = 0) {
  CentroidResult r;
  Centeroid(image, X, Y, dX, dY, Bk, displayBackground, r.xc, r.yc, r.S, r.N);
  return r;
}

// Gaussian stars at signal-to-noise 100 (peak over noise), measured as the measurement does:
// background from a star-free box, then the centroid above background + 3 sigma.
TEST(CenteroidTest, RecoversGaussianStarCentres) {
  std::mt19937 random(20261212);
  const double offsets[][2] = {{0.0, 0.0}, {0.25, -0.4}, {0.5, 0.5}, {-0.37, 0.12}, {0.45, -0.05}};
  for (const auto& offset : offsets) {
    for (const double width : {1.0, 1.8, 3.0}) {
      MemoryImage image(80, 60, 1000);
      const double cx = 50.0 + offset[0];
      const double cy = 30.0 + offset[1];
      image.AddGaussian(cx, cy, 2000.0, width);
      image.AddNoise(20.0, random);
      const BackgroundLevel sky = MeasureBackground(image, 12, 12, 8, 8);
      // Cursor placed a pixel or two off the star, as an observer would.
      const CentroidResult r =
          RunCenteroid(image, 51, 29, 12, 12, sky.level + 3.0F * sky.sigma);
      SCOPED_TRACE("centre " + std::to_string(cx) + ", " + std::to_string(cy) + " width " +
                   std::to_string(width));
      EXPECT_NEAR(r.xc, cx, 0.05);
      EXPECT_NEAR(r.yc, cy, 0.05);
      EXPECT_GT(r.N, 4);
      EXPECT_GT(r.S, 0.0);
    }
  }
}

TEST(CenteroidTest, BoxBelowThresholdGivesBoxCentre) {
  MemoryImage image(20, 20, 100);
  image.Set(8, 9, 140);  // brightest, still below the threshold
  const CentroidResult r = RunCenteroid(image, 10, 10, 3, 3, 150.0F);
  EXPECT_EQ(r.N, 1);
  EXPECT_LE(r.S, 0.0);
  EXPECT_DOUBLE_EQ(r.S, 140.0 - 150.0);
  EXPECT_DOUBLE_EQ(r.xc, 10.0);
  EXPECT_DOUBLE_EQ(r.yc, 10.0);
}

TEST(CenteroidTest, SecondStarBeyondAGapIsIgnored) {
  MemoryImage single(40, 40, 100);
  single.AddGaussian(16.3, 20.2, 3000.0, 1.2);
  MemoryImage pair = single;
  pair.AddGaussian(25.0, 21.0, 1500.0, 1.2);  // fainter, 9 pixels away inside the box
  const CentroidResult alone = RunCenteroid(single, 20, 20, 10, 10, 200.0F);
  const CentroidResult both = RunCenteroid(pair, 20, 20, 10, 10, 200.0F);
  EXPECT_EQ(both.N, alone.N);
  EXPECT_DOUBLE_EQ(both.xc, alone.xc);
  EXPECT_DOUBLE_EQ(both.yc, alone.yc);
  EXPECT_NEAR(both.xc, 16.3, 0.05);
  // Without the gap the two would merge and pull the centroid towards the fainter star.
  const CentroidResult merged = RunCenteroid(pair, 20, 20, 10, 10, 0.0F);
  EXPECT_GT(merged.xc, 18.0);
}

TEST(CenteroidTest, PixelsOutsideTheFrameAreNeverSelected) {
  MemoryImage image(10, 10, 500);
  // Box of 5 x 5 around the corner pixel: only 3 x 3 of it lie inside the frame.
  for (const float Bk : {0.0F, 100.0F}) {
    const CentroidResult r = RunCenteroid(image, 1, 1, 2, 2, Bk);
    EXPECT_EQ(r.N, 9) << Bk;
    EXPECT_DOUBLE_EQ(r.xc, 2.0);
    EXPECT_DOUBLE_EQ(r.yc, 2.0);
    EXPECT_DOUBLE_EQ(r.S, 9 * (500.0 - Bk));
  }
}

TEST(CenteroidTest, FirstMaximumInColumnThenRowOrderIsTheSeed) {
  MemoryImage image(20, 20, 10);
  // Three equal isolated maxima: the smallest column offset wins, and within a column the
  // smallest row offset.
  image.Set(12, 8, 900);
  image.Set(9, 13, 900);
  image.Set(9, 11, 900);
  const CentroidResult r = RunCenteroid(image, 10, 10, 4, 4, 50.0F);
  EXPECT_EQ(r.N, 1);
  EXPECT_DOUBLE_EQ(r.xc, 9.0);
  EXPECT_DOUBLE_EQ(r.yc, 11.0);
}

TEST(CenteroidTest, ThresholdRules) {
  MemoryImage image(20, 20, 100);
  image.Set(10, 10, 300);
  image.Set(11, 10, 150);  // joins only while the threshold is below 150
  struct Case {
    float Bk;
    std::uint16_t displayBackground;
    int N;
  };
  const Case cases[] = {
      {120.0F, 0, 2},
      {120.0F, 160, 1},    // a positive threshold is raised to the display background
      {0.0F, 160, 9},      // 0 stays 0: the whole box is above it
      {-1.0F, 0, 2},       // negative: the box mean, (7*100 + 300 + 150) / 9 = 127.8
      {-1.0F, 200, 2},     // the box mean is not raised
      {200.0F, 160, 1},    // a display background below the threshold changes nothing
  };
  for (const Case& c : cases) {
    const CentroidResult r = RunCenteroid(image, 10, 10, 1, 1, c.Bk, c.displayBackground);
    EXPECT_EQ(r.N, c.N) << c.Bk << " / " << c.displayBackground;
  }
}

TEST(CenteroidTest, GrowsAlongWindingPathsOfTheLargestBox) {
  MemoryImage image(60, 60, 0);
  // A snake over the whole 51 x 51 box: every other column, linked alternately at the top
  // and the bottom, so the area holds far more pixels than any straight run.
  int expected = 0;
  for (int column = 0; column <= 50; column += 2) {
    for (int row = 0; row <= 50; ++row) {
      image.Set(5 + column, 5 + row, 1000);
      ++expected;
    }
    if (column < 50) {
      image.Set(6 + column, column % 4 == 0 ? 55 : 5, 1000);
      ++expected;
    }
  }
  image.Set(5, 5, 2000);  // the seed at one end
  const CentroidResult r = RunCenteroid(image, 30, 30, maxBoxSize, maxBoxSize, 10.0F);
  EXPECT_EQ(r.N, expected);

  // A full box above the threshold: all 2601 pixels.
  MemoryImage bright(60, 60, 800);
  EXPECT_EQ(RunCenteroid(bright, 30, 30, maxBoxSize, maxBoxSize, 10.0F).N, 51 * 51);
}

TEST(CenteroidTest, DiagonalNeighboursDoNotConnect) {
  MemoryImage image(20, 20, 0);
  image.Set(10, 10, 900);
  image.Set(11, 11, 800);
  const CentroidResult r = RunCenteroid(image, 10, 10, 3, 3, 100.0F);
  EXPECT_EQ(r.N, 1);
  EXPECT_DOUBLE_EQ(r.xc, 10.0);
}

// The signed differences: pixels below the threshold take away what they lack, so that
// sky noise around the threshold adds nothing.
TEST(IntensityTest, SumsSignedDifferencesFromTheThreshold) {
  MemoryImage image(10, 10, 100);
  image.Set(5, 5, 400);
  image.Set(6, 5, 105);
  image.Set(4, 4, 50);
  // Box 3 x 3 around (5, 5), threshold 100.5: 299.5 + 4.5 - 50.5 - 6 x 0.5.
  EXPECT_DOUBLE_EQ(Intensity(image, 5, 5, 1, 1, 100.5F), 250.5);
  // Threshold 0: the plain sum.
  EXPECT_DOUBLE_EQ(Intensity(image, 5, 5, 1, 1, 0.0F), 6 * 100.0 + 400 + 105 + 50);
}

TEST(IntensityTest, ASumNotAboveZeroGivesOne) {
  MemoryImage image(10, 10, 100);
  EXPECT_DOUBLE_EQ(Intensity(image, 5, 5, 2, 2, 100.0F), 1.0);
  EXPECT_DOUBLE_EQ(Intensity(image, 5, 5, 2, 2, 250.0F), 1.0);
  EXPECT_DOUBLE_EQ(Intensity(image, -20, -20, 2, 2, 0.0F), 1.0);  // outside the frame
  image.Set(5, 5, 120);  // one bright pixel, but the box as a whole below the threshold
  EXPECT_DOUBLE_EQ(Intensity(image, 5, 5, 2, 2, 101.0F), 1.0);
}

// The fault of the positive parts: at S/N 45 the sky noise in the box made the object
// 0.14 to 0.16 mag too bright. The signed sum of a noisy frame stays within the noise of the
// true flux.
TEST(IntensityTest, SkyNoiseDoesNotAddToTheFlux) {
  std::mt19937 random(7);
  double meanRatio = 0.0;
  constexpr int kTrials = 20;
  for (int t = 0; t < kTrials; ++t) {
    MemoryImage image(41, 41, 1000);
    const double peak = 600.0, sigma = 1.2;  // S/N about 36 in the 15 x 15 box
    image.AddGaussian(21.0, 21.0, peak, sigma);
    image.AddNoise(10.0, random);
    const double flux = 2.0 * std::numbers::pi * sigma * sigma * peak;
    meanRatio += Intensity(image, 21, 21, 7, 7, 1000.0F) / flux / kTrials;
  }
  // The positive parts alone would add about 0.4 x 10 counts per sky pixel: 0.17 of the flux.
  EXPECT_NEAR(meanRatio, 1.0, 0.02);
}

TEST(BackgroundTest, FlatBoxHasNoNoise) {
  MemoryImage image(10, 10, 321);
  const BackgroundLevel sky = MeasureBackground(image, 5, 5, 3, 3);
  EXPECT_FLOAT_EQ(sky.sigma, 0.0F);
  EXPECT_FLOAT_EQ(sky.level, 321.0F);
}

TEST(BackgroundTest, OneClippingPassDropsAHotPixel) {
  MemoryImage image(10, 10, 100);
  image.Set(5, 5, 1000);
  // Mean 200; deviations 8 x 100 + 800 give sigma 1600/9; the hot pixel lies 800 > 3 sigma
  // from the mean and is left out of the level.
  const BackgroundLevel sky = MeasureBackground(image, 5, 5, 1, 1);
  EXPECT_FLOAT_EQ(sky.sigma, 1600.0F / 9.0F);
  EXPECT_FLOAT_EQ(sky.level, 100.0F);
}

TEST(BackgroundTest, NoisySkyGivesItsMeanAndDeviation) {
  std::mt19937 random(7);
  MemoryImage image(60, 60, 1000);
  image.AddNoise(30.0, random);
  const BackgroundLevel sky = MeasureBackground(image, 30, 30, 25, 25);
  EXPECT_NEAR(sky.level, 1000.0, 3.0);
  // The mean absolute deviation of a normal distribution is sigma * sqrt(2 / pi).
  EXPECT_NEAR(sky.sigma, 30.0 * std::sqrt(2.0 / M_PI), 1.5);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

struct RecentredResult {
  int X = 0, Y = 0;
  double xc = 0.0, yc = 0.0, S = 0.0;
  int N = 0;
};

RecentredResult RunRecentred(const PixelSource& image, int X, int Y, int d, BoxCentreLimits limits) {
  RecentredResult r;
  r.X = X;
  r.Y = Y;
  RecentredCenteroid(image, r.X, r.Y, d, d, 1.0F, 0, limits, r.xc, r.yc, r.S, r.N);
  return r;
}

// The fault of the single centroid: a box of half size 3 placed 1.5 pixels off the star
// clips its wings and pulls the centroid about a quarter pixel towards the box centre.
TEST(RecentredCenteroidTest, ABoxPlacedOffTheStarFollowsItToTheTrueCentre) {
  MemoryImage image(60, 60, 0);
  image.AddGaussian(30.3, 29.8, 5000.0, 1.3);
  const BoxCentreLimits anywhere{4, 56, 4, 56};
  const CentroidResult single = RunCenteroid(image, 32, 31, 3, 3, 1.0F);
  EXPECT_GT(std::hypot(single.xc - 30.3, single.yc - 29.8), 0.2);  // the fault it mends
  const RecentredResult r = RunRecentred(image, 32, 31, 3, anywhere);
  EXPECT_EQ(r.X, 30);
  EXPECT_EQ(r.Y, 30);
  EXPECT_NEAR(r.xc, 30.3, 0.05);
  EXPECT_NEAR(r.yc, 29.8, 0.05);
}

TEST(RecentredCenteroidTest, TheBoxStaysWithinItsLimits) {
  MemoryImage image(60, 60, 0);
  image.AddGaussian(3.0, 30.0, 5000.0, 1.2);
  const RecentredResult r = RunRecentred(image, 6, 30, 3, {5, 55, 5, 55});
  EXPECT_EQ(r.X, 5);
  EXPECT_EQ(r.Y, 30);
}

TEST(RecentredCenteroidTest, ABoxWithoutSignalStaysWhereItIs) {
  MemoryImage image(30, 30, 0);
  const RecentredResult r = RunRecentred(image, 12, 14, 3, {4, 26, 4, 26});
  EXPECT_EQ(r.X, 12);
  EXPECT_EQ(r.Y, 14);
  EXPECT_DOUBLE_EQ(r.xc, 12.0);
}

}  // namespace
}  // namespace qv

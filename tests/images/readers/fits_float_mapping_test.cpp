// Floating-point frames onto 16-bit pixels: a frame in small units, one with a dead pixel of
// 3e6 after flat-fielding, and a stack within 0..65535 keep the sky noise resolved and the
// photometry of a star, which the map's factor turns back into the file's units.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "fits_fixtures.h"
#include "images/display/image_display.h"
#include "reader_test_support.h"
#include "reduction/intensity.h"

namespace qv {
namespace {

// A frame of 64 x 64 values: a sky with normal noise, one star, and perhaps a defect.
struct FloatFrame {
  static constexpr long kSide = 64;
  static constexpr double kStarX = 32.3, kStarY = 30.6;  // 1-based pixel coordinates
  std::vector<double> values;

  FloatFrame(double sky, double noise, double peak, double defect) : values(kSide * kSide) {
    std::mt19937 random(39);
    std::normal_distribution<double> normal(0.0, noise);
    for (long y = 1; y <= kSide; ++y)
      for (long x = 1; x <= kSide; ++x) {
        const double r2 = (x - kStarX) * (x - kStarX) + (y - kStarY) * (y - kStarY);
        At(x, y) = sky + normal(random) + peak * std::exp(-r2 / (2 * 1.5 * 1.5));
      }
    if (defect != 0) At(5, 5) = defect;
  }
  double& At(long x, long y) { return values[(y - 1) * kSide + x - 1]; }
};

// The sky box, clear of the star and the defect, and the star's box.
constexpr int kSkyX0 = 40, kSkyX1 = 60, kSkyY0 = 44, kSkyY1 = 60;
constexpr int kBox = 7;

template <typename Value>
void SkyStatistics(const Value& value, double& mean, double& sigma) {
  double sum = 0, squares = 0;
  int n = 0;
  for (int y = kSkyY0; y <= kSkyY1; ++y)
    for (int x = kSkyX0; x <= kSkyX1; ++x, ++n) {
      sum += value(x, y);
      squares += value(x, y) * value(x, y);
    }
  mean = sum / n;
  sigma = std::sqrt(squares / n - mean * mean);
}

class FloatMapping : public testing::ReaderTest {
 protected:
  testing::CameraImage image{FITSCCD, 9.0f, 9.0f, 500.0f, false};
};

TEST_F(FloatMapping, SkyNoiseResolvedAndStarPhotometryKept) {
  const struct {
    const char* what;
    double sky, noise, peak, defect;
    int bitpix;
  } cases[] = {
      // Loaded as they were, 2.4 to 19.3 gave 11 grey levels and the star one pixel.
      {"small units", 3.0, 0.15, 16.0, 0, -32},
      // The defect set the scale: the sky at level 2, the star at 8.
      {"a dead pixel of 3e6", 90.0, 4.0, 300.0, 3.0e6, -32},
      {"a cold pixel of -3e6", 90.0, 4.0, 300.0, -3.0e6, -64},
      // Within 0..65535 but not whole: rounded as it was, the noise spans 3 levels.
      {"a stack of 16-bit frames", 1200.37, 3.0, 12000.0, 0, -32},
  };
  for (const auto& c : cases) {
    FloatFrame frame(c.sky, c.noise, c.peak, c.defect);
    const std::string path = dir.path() + "STACK.FIT";
    testing::WriteFitsValues(path, c.bitpix, {FloatFrame::kSide, FloatFrame::kSide}, frame.values);
    image.Load(path);
    ASSERT_TRUE(image.Valid) << c.what << ": " << FirstError();
    EXPECT_TRUE(image.Warned(FrameWarning::ValuesRescaled)) << c.what;

    // The values as the file keeps them (floats, where it keeps floats).
    const auto value = [&](int x, int y) {
      const double v = frame.At(x, y);
      return c.bitpix == -32 ? static_cast<double>(static_cast<float>(v)) : v;
    };
    const auto pixel = [&](int x, int y) { return static_cast<double>(image.GetPixel(x, y)); };
    double valueSky = 0, valueNoise = 0, pixelSky = 0, pixelNoise = 0;
    SkyStatistics(value, valueSky, valueNoise);
    SkyStatistics(pixel, pixelSky, pixelNoise);
    EXPECT_GE(pixelNoise, 10.0) << c.what;

    // The star's intensity above the sky: from the values, and from the pixels turned back
    // into the values' units by the map's factor.
    const int sx = static_cast<int>(std::lround(FloatFrame::kStarX));
    const int sy = static_cast<int>(std::lround(FloatFrame::kStarY));
    double valueFlux = 0;
    for (int y = sy - kBox; y <= sy + kBox; ++y)
      for (int x = sx - kBox; x <= sx + kBox; ++x) valueFlux += value(x, y) - valueSky;
    const double pixelFlux = Intensity(ImagePixels(image), sx, sy, kBox, kBox,
                                       static_cast<float>(pixelSky)) /
                             image.Param.ValueFactor;
    EXPECT_NEAR(-2.5 * std::log10(pixelFlux / valueFlux), 0.0, 0.01) << c.what;
    // The sky itself back in the values' units.
    EXPECT_NEAR(pixelSky / image.Param.ValueFactor + image.Param.ValueOffset, valueSky,
                valueNoise / 10) << c.what;

    // A defect is clipped to white or black, not allowed to set the scale.
    if (c.defect != 0) {
      EXPECT_EQ(image.GetPixel(5, 5), c.defect > 0 ? 65535 : 0) << c.what;
    }
  }
}

// Frames whose pixels can be the values themselves keep them: whole numbers, and values
// whose noise spans enough levels already.
TEST_F(FloatMapping, FramesThatNeedNoMapKeepTheirValues) {
  const struct {
    const char* what;
    double sky, noise;
    bool whole;
  } cases[] = {{"whole numbers of low noise", 500, 2, true}, {"noise of 25 counts", 1500.5, 25, false}};
  for (const auto& c : cases) {
    FloatFrame frame(c.sky, c.noise, 5000, 0);
    if (c.whole)
      for (double& v : frame.values) v = std::round(v);
    const std::string path = dir.path() + "KEPT.FIT";
    testing::WriteFitsValues(path, -64, {FloatFrame::kSide, FloatFrame::kSide}, frame.values);
    image.Load(path);
    ASSERT_TRUE(image.Valid) << c.what << ": " << FirstError();
    EXPECT_FALSE(image.Warned(FrameWarning::ValuesRescaled)) << c.what;
    EXPECT_EQ(image.Param.ValueFactor, 1.0) << c.what;
    EXPECT_EQ(image.Param.ValueOffset, 0.0) << c.what;
    EXPECT_EQ(image.GetPixel(50, 50), std::nearbyint(frame.At(50, 50))) << c.what;
  }
}

}  // namespace
}  // namespace qv

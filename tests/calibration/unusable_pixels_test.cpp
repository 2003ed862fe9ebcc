// The bad-pixel map's pixels left out of what measures, rather than measured as the cosmetic
// correction filled them in: the detection's centroids and fluxes, the aperture photometry's
// sky and star light, and the stack's resampled frames.
#include <gtest/gtest.h>

#include <cmath>

#include "detection/star_detection.h"
#include "reduction/aperture_photometry.h"
#include "stacking/frame_resampling.h"
#include "support/synthetic_star_frame.h"

namespace qv {
namespace {

// A synthetic frame whose pixels may be spoilt and marked as holding no measurement.
class MarkedFrame final : public PixelSource {
 public:
  explicit MarkedFrame(const test::SyntheticFrameRecipe& recipe) : cols_(recipe.cols), rows_(recipe.rows) {
    const test::SyntheticStarFrame frame(recipe);
    for (int y = 1; y <= rows_; ++y)
      for (int x = 1; x <= cols_; ++x) values_.push_back(frame.GetPixel(x, y));
    marks_.assign(values_.size(), 0);
  }
  int cols() const override { return cols_; }
  int rows() const override { return rows_; }
  std::uint16_t GetPixel(int x, int y) const override {
    return x < 1 || y < 1 || x > cols_ || y > rows_ ? 0 : values_[Index(x, y)];
  }
  const std::uint8_t* Unusable() const override { return marked_ ? marks_.data() : nullptr; }

  // Sets pixel (x, y) to `value` and marks it.
  void Spoil(int x, int y, std::uint16_t value) {
    values_[Index(x, y)] = value;
    marks_[Index(x, y)] = 1;
  }
  void ShowMarks(bool shown) { marked_ = shown; }
  const std::vector<std::uint16_t>& values() const { return values_; }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y - 1) * cols_ + (x - 1); }
  int cols_, rows_;
  std::vector<std::uint16_t> values_;
  std::vector<std::uint8_t> marks_;
  bool marked_ = true;
};

test::SyntheticFrameRecipe OneStar() {
  test::SyntheticFrameRecipe recipe;
  recipe.cols = recipe.rows = 64;
  recipe.skyLevel = 500;
  recipe.readNoise = 5;
  recipe.gain = 1;
  recipe.stars = {{32.3, 30.6, 40000}, {12.2, 50.4, 20000}, {50.7, 14.1, 25000}};
  recipe.seed = 3;
  return recipe;
}

const DetectedStar* Near(const StarDetection& found, double x, double y) {
  for (const DetectedStar& star : found.stars)
    if (std::hypot(star.x - x, star.y - y) < 1.5) return &star;
  return nullptr;
}

TEST(UnusablePixels, LeftOutOfTheDetectionsCentroidsAndFluxes) {
  const MarkedFrame clean(OneStar());
  MarkedFrame spoilt(OneStar());
  // A pixel on the star's flank filled in too bright.
  spoilt.Spoil(34, 29, static_cast<std::uint16_t>(clean.GetPixel(34, 29) + 2500));
  const StarDetection expected = DetectStars(clean, {});
  const StarDetection marked = DetectStars(spoilt, {});
  spoilt.ShowMarks(false);
  const StarDetection unmarked = DetectStars(spoilt, {});
  const DetectedStar* e = Near(expected, 32.3, 30.6);
  const DetectedStar* m = Near(marked, 32.3, 30.6);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_NEAR(m->x, e->x, 0.05);
  EXPECT_NEAR(m->y, e->y, 0.05);
  EXPECT_NEAR(m->flux / e->flux, 1.0, 0.03);
  // Taken as measured, the spoilt pixels pull the centroid (or hide the star).
  const DetectedStar* u = Near(unmarked, 32.3, 30.6);
  EXPECT_TRUE(u == nullptr || std::hypot(u->x - e->x, u->y - e->y) > 0.1);
}

TEST(UnusablePixels, LeftOutOfTheApertureAndItsSky) {
  const MarkedFrame clean(OneStar());
  MarkedFrame spoilt(OneStar());
  spoilt.Spoil(33, 31, 15000);   // in the circle
  for (int y = 20; y <= 40; ++y) spoilt.Spoil(45, y, 30000);  // a hot column through the ring
  const ApertureMeasure expected = MeasureAperture(clean, 32.3, 30.6, 6, 10, 15);
  const ApertureMeasure marked = MeasureAperture(spoilt, 32.3, 30.6, 6, 10, 15);
  spoilt.ShowMarks(false);
  const ApertureMeasure unmarked = MeasureAperture(spoilt, 32.3, 30.6, 6, 10, 15);
  ASSERT_TRUE(expected.valid && marked.valid);
  EXPECT_NEAR(marked.sky, expected.sky, 2.0);
  // The star's light: within its own noise (about 1 %) of the clean frame's.
  EXPECT_NEAR(marked.flux / expected.flux, 1.0, 0.02);
  EXPECT_GT(std::fabs(unmarked.flux / expected.flux - 1.0), 0.1);
}

TEST(UnusablePixels, LeftOutOfTheStacksResampledFrame) {
  MarkedFrame spoilt(OneStar());
  spoilt.Spoil(20, 20, 60000);
  FrameView view;
  view.cols = view.rows = 64;
  for (int y = 1; y <= 64; ++y) view.rowData.push_back(spoilt.values().data() + (y - 1) * 64);
  view.unusable = spoilt.Unusable();
  // Shifted by a fraction of a pixel: the kernel of every stack pixel near (20, 20) reaches it.
  const PixelMap map = PixelMap::Shift(64, 64, 0.3, -0.4);
  const std::vector<float> out = ResampleFrame(view, map, {});
  for (int y = 1; y <= 64; ++y)
    for (int x = 1; x <= 64; ++x) {
      const float value = out[static_cast<std::size_t>(y - 1) * 64 + (x - 1)];
      const double fx = x + 0.3, fy = y - 0.4;
      const bool reaches = std::floor(fx) - 1 <= 20 && 20 <= std::floor(fx) + 2 && std::floor(fy) - 1 <= 20 &&
                           20 <= std::floor(fy) + 2;
      if (reaches) EXPECT_TRUE(std::isnan(value)) << x << "," << y;
      else if (fx >= 1 && fy >= 1 && fx <= 64 && fy <= 64) EXPECT_LT(value, 20000) << x << "," << y;
    }
}

}  // namespace
}  // namespace qv

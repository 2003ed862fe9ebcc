#include "reduction/photometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

TEST(PhotometryTest, MagnitudeDifferenceAndIntensityRatio) {
  // Five magnitudes are a factor of 100 (the definition of the magnitude scale).
  EXPECT_NEAR(magDiff(100.0F, 1.0F), -5.0, 1e-8);
  EXPECT_NEAR(magDiff(1.0F, 100.0F), 5.0, 1e-8);
  EXPECT_NEAR(IntensityRatio(10.0F, 15.0F), 100.0, 1e-6);
  EXPECT_NEAR(IntensityRatio(15.0F, 10.0F), 0.01, 1e-10);
  EXPECT_NEAR(magDiff(3.0F, static_cast<float>(3.0 * IntensityRatio(12.0F, 13.5F))), 1.5, 1e-6);
}

// Intensities that stars of the given magnitudes give on a frame whose zero point makes a
// star of magnitude 20 give one count.
float IntensityOf(double mag) { return static_cast<float>(std::pow(10.0, 0.4 * (20.0 - mag))); }

struct Photometry {
  BoolVector use{};
  int count = -1;
  SingleVector mag{};
  double F = 0.0;
};

// Reference stars with true magnitudes `truth` and catalogue magnitudes `catalogue`; the
// background (entry 0) and the object (entry No+1) have true magnitudes 19.3 and 16.72.
Photometry Measure(const std::vector<double>& truth, const std::vector<double>& catalogue,
                   float maxErr) {
  const int No = static_cast<int>(truth.size());
  SingleVector Intens{};
  Photometry p;
  Intens[0] = IntensityOf(19.3);
  for (int i = 1; i <= No; ++i) {
    Intens[i] = IntensityOf(truth[i - 1]);
    p.mag[i] = static_cast<float>(catalogue[i - 1]);
  }
  Intens[No + 1] = IntensityOf(16.72);
  CalcMag(No, Intens, maxErr, p.use, p.count, p.mag, p.F);
  return p;
}

TEST(CalcMagTest, RecoversKnownMagnitudes) {
  for (const std::vector<double>& stars :
       {std::vector<double>{11.2, 13.05, 12.4}, std::vector<double>{9.8, 14.1, 12.9, 13.3},
        std::vector<double>{10.5, 11.7, 15.2, 12.25, 13.9, 14.4, 12.0, 11.1, 10.9, 13.1, 14.8, 12.6}}) {
    const Photometry p = Measure(stars, stars, 0.3F);
    const int No = static_cast<int>(stars.size());
    EXPECT_EQ(p.count, No);
    EXPECT_NEAR(p.F, 1.0, 1e-6);
    EXPECT_NEAR(p.mag[0], 19.3, 1e-4);
    EXPECT_NEAR(p.mag[No + 1], 16.72, 1e-4);
    for (int i = 1; i <= No; ++i) {
      EXPECT_NEAR(p.mag[i], stars[i - 1], 1e-4) << i;
      EXPECT_TRUE(p.use[i]);
    }
    EXPECT_TRUE(p.use[No + 1]);
  }
}

TEST(CalcMagTest, OutlierBeyondTheLimitIsRejected) {
  const std::vector<double> truth = {11.2, 13.05, 12.4, 10.8, 14.0, 12.7};
  std::vector<double> catalogue = truth;
  catalogue[3] += 0.6;  // star 4
  const Photometry p = Measure(truth, catalogue, 0.3F);
  EXPECT_EQ(p.count, 5);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(p.use[i], i != 4) << i;
  // The zero point from the five good stars gives every magnitude back, star 4's too.
  EXPECT_NEAR(p.F, 1.0, 1e-6);
  EXPECT_NEAR(p.mag[7], 16.72, 1e-4);
  for (int i = 1; i <= 6; ++i) EXPECT_NEAR(p.mag[i], truth[i - 1], 1e-4) << i;
}

TEST(CalcMagTest, StarExactlyAtTheLimitIsRejected) {
  const std::vector<double> truth = {11.25, 13.0, 12.5, 10.75, 14.0};
  std::vector<double> catalogue = truth;
  catalogue[1] += 0.75;  // star 2, the largest residual
  // First with a generous limit, to learn the residual of star 2 in the fit with all stars.
  const Photometry all = Measure(truth, catalogue, 5.0F);
  ASSERT_EQ(all.count, 5);
  const float residual = std::abs(all.mag[2] - static_cast<float>(catalogue[1]));
  // Two magnitudes within a factor of two: their difference is exact in single precision.
  ASSERT_EQ(static_cast<double>(residual),
            std::abs(static_cast<double>(all.mag[2]) - static_cast<float>(catalogue[1])));

  const Photometry atLimit = Measure(truth, catalogue, residual);
  EXPECT_FALSE(atLimit.use[2]);
  EXPECT_EQ(atLimit.count, 4);
  const Photometry justAbove = Measure(truth, catalogue, std::nextafter(residual, 1.0F));
  EXPECT_TRUE(justAbove.use[2]);
  EXPECT_EQ(justAbove.count, 5);
}

TEST(CalcMagTest, FewerThanFourWithinTheLimitKeepsAllStars) {
  const std::vector<double> truth = {11.0, 12.0, 13.0, 14.0};
  std::vector<double> catalogue = truth;
  catalogue[0] += 1.0;
  const Photometry p = Measure(truth, catalogue, 0.3F);
  EXPECT_LT(p.count, 4);
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(p.use[i]) << i;
  // The zero point of all four stars: one of the four reference intensities is 10^0.4 too
  // large for its catalogue magnitude, so all magnitudes are 2.5 log10((3 + 10^0.4) / 4) =
  // 0.348 too faint, and every star misses the limit.
  EXPECT_EQ(p.count, 0);
  const double shift = 2.5 * std::log10((3.0 + std::pow(10.0, 0.4)) / 4.0);
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(p.mag[i], truth[i - 1] + shift, 1e-4) << i;
}

// Three stars of catalogue magnitude 10 measured with intensities 1, 2 and 4: F is the mean
// of the six ratios 1/2, 1/4, 2, 2/4, 4, 4/2, that is 9.25 / 6; each magnitude is
// 10 + 2.5 log10(mean intensity / own intensity), the mean intensity being 7/3.
TEST(CalcMagTest, ConsistencyFigureOfAWorkedExample) {
  SingleVector Intens = {50.0F, 1.0F, 2.0F, 4.0F, 3.0F};
  SingleVector mag = {0.0F, 10.0F, 10.0F, 10.0F};
  BoolVector use{};
  int count = 0;
  double F = 0.0;
  CalcMag(3, Intens, 5.0F, use, count, mag, F);
  EXPECT_NEAR(F, 9.25 / 6.0, 1e-12);
  EXPECT_EQ(count, 3);
  const double intensities[] = {50.0, 1.0, 2.0, 4.0, 3.0};
  for (int i = 0; i <= 4; ++i) {
    EXPECT_NEAR(mag[i], 10.0 + 2.5 * std::log10((7.0 / 3.0) / intensities[i]), 1e-5) << i;
  }
}

}  // namespace
}  // namespace qv

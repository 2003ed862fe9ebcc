#include "observation/measuring_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "reduction/centroid.h"
#include "reduction/memory_image.h"
#include "reduction/profile_fit.h"

namespace qv {
namespace {

using test::MemoryImage;

constexpr double kFwhmPerSigma = 2.3548200450309493;
constexpr double kSky = 1000.0;
constexpr float kSkyNoise = 5.0F;  // Sigma of the table: the threshold lies 15 counts above the sky

// A table after the background step, with two reference stars.
ObjectsInfoType TableWithSky() {
  ObjectsInfoType table;
  table.No = 2;
  table.Intens[0] = static_cast<float>(kSky);
  table.Sigma = kSkyNoise;
  return table;
}

MemoryImage SkyFrame() { return MemoryImage(80, 60, static_cast<std::uint16_t>(kSky)); }

// Noise-free stars at every tenth of a pixel, the box put down a pixel off: the place stored
// for the object and for a reference star is the star's to well within 0.01 pixels at every
// phase, in the box of the measurement's start (half size 3) and in one that holds the whole
// star. The threshold centroid of the box that was moved onto the star is pulled towards
// that box's centre, the nearest pixel centre, where the box cuts the star's wings. The
// pixel count is still the threshold centroid's.
TEST(MeasuringStepsTest, StoredPlaceHasNoPixelPhaseBias) {
  for (const double fwhm : {2.0, 3.5, 5.0}) {
    const double sigma = fwhm / kFwhmPerSigma;
    for (const int half : {3, static_cast<int>(std::ceil(1.5 * fwhm)) + 1}) {
      SCOPED_TRACE(::testing::Message() << "FWHM " << fwhm << " box half size " << half);
      double worstStored = 0.0, worstCentroid = 0.0;
      for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
          const double cx = 30.0 + 0.1 * i, cy = 30.0 + 0.1 * j;
          MemoryImage frame = SkyFrame();
          frame.AddPixelStar(cx, cy, 4e4, sigma);
          ObjectsInfoType table = TableWithSky();
          const MeasuringBox box{static_cast<int>(std::lround(cx)) + 1, static_cast<int>(std::lround(cy)) - 1, half,
                                 half};
          const int entry = (i + j) % 2 == 0 ? 0 : 1;
          MeasurePositionAt(frame, box, entry, false, 0, table);
          const int index = entry == 0 ? 3 : 1;
          worstStored = std::max({worstStored, std::fabs(table.x[index] - cx), std::fabs(table.y[index] - cy)});

          const StarPlace place = MeasureStarPlace(frame, box, table, 0);
          double xc = 0, yc = 0, S = 0;
          int N = 0;
          Centeroid(frame, place.box.cx, place.box.cy, half, half, kSky + 3 * kSkyNoise, 0, xc, yc, S, N);
          worstCentroid = std::max({worstCentroid, std::fabs(xc - cx), std::fabs(yc - cy)});
          if (entry == 0) EXPECT_EQ(table.Pixels, N);
        }
      }
      EXPECT_LT(worstStored, 0.01);
      if (half == 3 && fwhm > 3.0) EXPECT_GT(worstCentroid, 0.03);  // the fault the fit mends
    }
  }
}

// Two equal stars, one measured with the box where it lies, one with the box 1.5 pixels
// off: summed in the box that the centroid moved onto the star, their brightness agrees to
// far better than 0.005 mag (summed where the box was left, the second read 0.057 mag too
// faint). The object's brightness box is moved onto it in the same way.
TEST(MeasuringStepsTest, BrightnessSummedInTheBoxOnTheStar) {
  MemoryImage frame = SkyFrame();
  const double sigma = 1.3;
  frame.AddPixelStar(15.2, 20.3, 3e4, sigma);
  frame.AddPixelStar(45.2, 20.3, 3e4, sigma);
  frame.AddPixelStar(30.2, 45.3, 3e4, sigma);
  ObjectsInfoType table = TableWithSky();
  MeasurePositionAt(frame, MeasuringBox{15, 20, 3, 3}, 1, true, 0, table);
  MeasurePositionAt(frame, MeasuringBox{47, 19, 3, 3}, 2, true, 0, table);  // 1.8 and 1.3 pixels off
  MeasureObjectBrightnessAt(frame, MeasuringBox{29, 47, 3, 3}, 0, table);
  auto magnitudeDifference = [](double a, double b) { return 2.5 * std::log10(a / b); };
  EXPECT_LT(std::fabs(magnitudeDifference(table.Intens[2], table.Intens[1])), 0.005);
  EXPECT_LT(std::fabs(magnitudeDifference(table.Intens[3], table.Intens[1])), 0.005);
  EXPECT_NEAR(table.x[2], 45.2, 0.01);
}

// The zoom window shows MeasureStarPlace: the place Enter stores, not the plain centroid of
// the box where the cursor stands.
TEST(MeasuringStepsTest, ThePlaceShownIsThePlaceStored) {
  MemoryImage frame = SkyFrame();
  frame.AddPixelStar(40.37, 30.71, 2e4, 1.5);
  ObjectsInfoType table = TableWithSky();
  const MeasuringBox box{42, 29, 3, 3};
  const StarPlace shown = MeasureStarPlace(frame, box, table, 0);
  MeasurePositionAt(frame, box, 0, false, 0, table);
  EXPECT_TRUE(shown.fitted);
  EXPECT_EQ(shown.x, table.x[3]);
  EXPECT_EQ(shown.y, table.y[3]);
  EXPECT_EQ(shown.N, table.Pixels);
  double xc = 0, yc = 0, S = 0;
  int N = 0;
  Centeroid(frame, box.cx, box.cy, box.bw, box.bh, CentroidThreshold(table), 0, xc, yc, S, N);
  EXPECT_GT(std::hypot(xc - shown.x, yc - shown.y), 0.2);  // the box cut the star's wings
  EXPECT_EQ(ZoomPlaceLine(shown.N, shown.x, shown.y),
            "Centroid from " + std::to_string(shown.N) + " Pixels:  x = 40.37 y = 30.71");
}

// The object's position error comes from the fit: about the photon limit of its S/N and
// width. Where no profile can be fitted (a flat box) the centroid stands and the error is
// unknown.
TEST(MeasuringStepsTest, ObjectPositionError) {
  std::mt19937 random(7);
  constexpr double kNoise = 10.0, kSnr = 40.0, kFwhm = 3.0;
  const double sigma = kFwhm / kFwhmPerSigma;
  MemoryImage frame = SkyFrame();
  frame.AddPixelStar(40.4, 30.2, kSnr * kNoise * std::sqrt(4.0 * M_PI) * sigma, sigma);
  frame.AddNoise(kNoise, random);
  ObjectsInfoType table = TableWithSky();
  table.Sigma = static_cast<float>(0.7979 * kNoise);
  MeasurePositionAt(frame, MeasuringBox{40, 30, 6, 6}, 0, false, 0, table);
  EXPECT_NEAR(table.ObjPosErr, ProfileCentreError_px(kFwhm, kSnr),
              0.3 * ProfileCentreError_px(kFwhm, kSnr));

  const MemoryImage flat = SkyFrame();
  ObjectsInfoType empty = TableWithSky();
  empty.ObjPosErr = 0.5F;
  MeasurePositionAt(flat, MeasuringBox{40, 30, 3, 3}, 0, false, 0, empty);
  EXPECT_EQ(empty.ObjPosErr, 0.0F);  // no star: no error of its own, not the last one's
  EXPECT_EQ(empty.x[3], 40.0);
  EXPECT_EQ(empty.y[3], 30.0);
}

}  // namespace
}  // namespace qv

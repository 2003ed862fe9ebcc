#include "reduction/reduce_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "reduction/plate_constants.h"
#include "synthetic_plate.h"

namespace qv {
namespace {

using test::SeparationArcsec;
using test::SyntheticPlate;

// Pixel positions of up to twelve reference stars spread over a 2048 x 1536 frame, and the
// object.
constexpr double kStarPixels[12][2] = {
    {212.4, 180.7},  {1830.2, 240.9},  {1010.6, 760.3}, {350.8, 1390.1},
    {1705.3, 1280.4}, {640.1, 520.6},   {1420.7, 610.2}, {900.4, 1200.8},
    {120.9, 800.5},  {1950.6, 820.3},  {560.2, 980.4},  {1300.5, 1450.2}};
constexpr double kObjectPixel[2] = {733.3, 1044.4};
constexpr double kImageCentre[2] = {1024.0, 768.0};

// Four stars at the corners of a rectangle and one in its middle. With five stars the fit has
// one degree of freedom: an error of the middle star shows 0.8 of it in its own residual and
// 0.2 in those of the corners; an error of a corner star shows a quarter of it in all four
// residuals of a fit with the corners alone.
constexpr double kCornersAndMiddle[5][2] = {
    {300.0, 250.0}, {1700.0, 250.0}, {1700.0, 1300.0}, {300.0, 1300.0}, {1000.0, 775.0}};

// One measurement: the table as the measurement hands it to ReduceData, and the true sky
// positions of every entry.
struct Field {
  int No = 0;
  Vector x{}, y{}, Ra{}, De{};
  Vector trueRa{}, trueDe{};
};

// Tangent point at the chart centre, which need not be the image centre: the plate puts it
// at pixel (980, 800). The stars are the first No of `stars`.
Field MakeField(const SyntheticPlate& plate, int No, const double (*stars)[2] = kStarPixels) {
  Field field;
  field.No = No;
  auto place = [&](int i, double px, double py) {
    field.x[i] = px;
    field.y[i] = py;
    plate.SkyFromPixel(px, py, field.trueRa[i], field.trueDe[i]);
    field.Ra[i] = field.trueRa[i];
    field.De[i] = field.trueDe[i];
  };
  place(0, kImageCentre[0], kImageCentre[1]);
  field.Ra[0] = plate.ra0();
  field.De[0] = plate.de0();
  for (int i = 1; i <= No; ++i) place(i, stars[i - 1][0], stars[i - 1][1]);
  place(No + 1, kObjectPixel[0], kObjectPixel[1]);
  field.Ra[No + 1] = 0.0;  // the object has no catalogue position
  field.De[No + 1] = 0.0;
  return field;
}

SyntheticPlate TypicalPlate(double ra0, double de0) {
  return SyntheticPlate(ra0, de0, 1.8, 27.0, 0.004, 980.0, 800.0);
}

// Moves the catalogue position of a star by the given amounts on the sky (arcseconds).
void MisplaceCatalogue(Field& field, int i, double east_arcsec, double north_arcsec) {
  field.Ra[i] += east_arcsec / 54000.0 / std::cos(field.De[i] * kDegToRad);
  field.De[i] += north_arcsec / 3600.0;
}

struct Reduction {
  bool solved = false;
  BoolVector use{};
  Vector Ra{}, De{};
  int count = -1;
  MeasureInfoType info;
};

Reduction Reduce(const Field& field, float maxErr) {
  Reduction r;
  r.Ra = field.Ra;
  r.De = field.De;
  r.info.gamma = 1.25;
  r.solved = ReduceData(field.No, field.x, field.y, maxErr, r.use, r.Ra, r.De, r.count, r.info);
  return r;
}

void ExpectAllRecovered(const Field& field, const Reduction& r, double tolerance_arcsec) {
  for (int i = 0; i <= field.No + 1; ++i) {
    EXPECT_LT(SeparationArcsec(r.Ra[i], r.De[i], field.trueRa[i], field.trueDe[i]),
              tolerance_arcsec)
        << "entry " << i;
  }
}

void ExpectAllRecoveredBut(const Field& field, const Reduction& r, std::vector<int> skipped,
                           double tolerance_arcsec) {
  for (int i = 0; i <= field.No + 1; ++i) {
    if (std::find(skipped.begin(), skipped.end(), i) != skipped.end()) continue;
    EXPECT_LT(SeparationArcsec(r.Ra[i], r.De[i], field.trueRa[i], field.trueDe[i]),
              tolerance_arcsec)
        << "entry " << i;
  }
}

// The residuals of one star against the positions a fit computed (arcseconds).
void Residual(const Field& field, const Vector& Ra, const Vector& De, int i, double& dRa,
              double& dDe) {
  PositionResidual(Ra[i], De[i], field.Ra[i], field.De[i], dRa, dDe);
}

TEST(ReduceDataTest, RecoversEveryPositionWithoutNoise) {
  const double centres[][2] = {{5.5, 20.0}, {0.005, -35.0}, {12.0, 62.0}, {20.0, -80.0}};
  for (const auto& c : centres) {
    const SyntheticPlate plate = TypicalPlate(c[0], c[1]);
    for (const int No : {3, 4, 5, 7, 12}) {
      SCOPED_TRACE(::testing::Message() << "field " << c[0] << " h " << c[1] << " deg, No " << No);
      const Field field = MakeField(plate, No);
      const Reduction r = Reduce(field, 2.0F);
      ASSERT_TRUE(r.solved);
      EXPECT_EQ(r.count, No);
      for (int i = 1; i <= No + 1; ++i) EXPECT_TRUE(r.use[i]) << i;
      ExpectAllRecovered(field, r, 1e-6);
      // The fitted constants are those of the plate; the cross terms are only fitted from
      // five stars on.
      EXPECT_NEAR(r.info.a, plate.a(), 1e-14);
      EXPECT_NEAR(r.info.b, plate.b(), 1e-14);
      EXPECT_NEAR(r.info.e, plate.e(), 1e-14);
      EXPECT_NEAR(r.info.f, plate.f(), 1e-14);
      EXPECT_NEAR(r.info.d, plate.d(), 1e-11);
      EXPECT_NEAR(r.info.h, plate.h(), 1e-11);
      if (No <= 4) {
        EXPECT_EQ(r.info.c, 0.0);
        EXPECT_EQ(r.info.g, 0.0);
      }
      EXPECT_NEAR(r.info.c, 0.0, 1e-18);
      EXPECT_NEAR(r.info.g, 0.0, 1e-18);
      EXPECT_EQ(r.info.gamma, 1.25);  // not touched by the reduction
    }
  }
}

TEST(ReduceDataTest, StaysWithinTheNoiseOfTheCentroids) {
  std::mt19937 random(4242);
  std::normal_distribution<double> noise(0.0, 0.1);  // pixels, 0.18 arcseconds
  const SyntheticPlate plate = TypicalPlate(3.25, 15.0);
  for (int trial = 0; trial < 20; ++trial) {
    Field field = MakeField(plate, 10);
    for (int i = 1; i <= field.No + 1; ++i) {
      field.x[i] += noise(random);
      field.y[i] += noise(random);
    }
    const Reduction r = Reduce(field, 2.0F);
    ASSERT_TRUE(r.solved);
    EXPECT_EQ(r.count, 10);
    // Object: its own noise (0.25 arcseconds in position, at most about 4 sigma) plus the
    // smaller error of the fit.
    EXPECT_LT(SeparationArcsec(r.Ra[11], r.De[11], field.trueRa[11], field.trueDe[11]), 1.2);
    for (int i = 1; i <= 10; ++i) {
      double dRa = 0.0;
      double dDe = 0.0;
      Residual(field, r.Ra, r.De, i, dRa, dDe);
      EXPECT_LT(std::abs(dRa), 0.9) << i;
      EXPECT_LT(std::abs(dDe), 0.9) << i;
    }
  }
}

TEST(ReduceDataTest, StarWithFiveArcsecondErrorIsRejected) {
  const SyntheticPlate plate = TypicalPlate(8.0, 40.0);
  Field field = MakeField(plate, 8);
  MisplaceCatalogue(field, 3, 3.0, -4.0);
  const Reduction r = Reduce(field, 2.0F);
  ASSERT_TRUE(r.solved);
  EXPECT_EQ(r.count, 7);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(r.use[i], i != 3) << i;
  // Fitted without the bad star, every position, its own included, is exact again.
  ExpectAllRecovered(field, r, 1e-6);
  double dRa = 0.0;
  double dDe = 0.0;
  Residual(field, r.Ra, r.De, 3, dRa, dDe);
  EXPECT_NEAR(dRa, -3.0, 1e-6);
  EXPECT_NEAR(dDe, 4.0, 1e-6);
}

TEST(ReduceDataTest, RejectionLeavingFourStarsDropsTheCrossTerms) {
  const SyntheticPlate plate = TypicalPlate(14.0, -10.0);
  Field field = MakeField(plate, 5, kCornersAndMiddle);
  MisplaceCatalogue(field, 5, 0.0, 8.0);  // residuals 6.4 and 1.6 arcseconds
  const Reduction r = Reduce(field, 2.0F);
  ASSERT_TRUE(r.solved);
  EXPECT_EQ(r.count, 4);
  EXPECT_FALSE(r.use[5]);
  EXPECT_EQ(r.info.c, 0.0);
  EXPECT_EQ(r.info.g, 0.0);
  ExpectAllRecovered(field, r, 1e-6);
}

TEST(ReduceDataTest, FewerThanFourWithinTheLimitKeepsTheFitWithAllStars) {
  const SyntheticPlate plate = TypicalPlate(2.0, 5.0);
  for (const int No : {4, 8}) {
    Field field = MakeField(plate, No, No == 4 ? kCornersAndMiddle : kStarPixels);
    if (No == 4) {
      MisplaceCatalogue(field, 1, 12.0, 0.0);  // 3 arcseconds in every residual
    } else {
      MisplaceCatalogue(field, 1, 40.0, 0.0);
      MisplaceCatalogue(field, 4, 0.0, -35.0);
      MisplaceCatalogue(field, 6, -30.0, 30.0);
      MisplaceCatalogue(field, 7, 25.0, 40.0);
    }
    const Reduction r = Reduce(field, 2.0F);
    ASSERT_TRUE(r.solved);
    EXPECT_LT(r.count, 4) << No;

    BoolVector all{};
    all.fill(true);
    Vector Ra = field.Ra;
    Vector De = field.De;
    MeasureInfoType allStars;
    ASSERT_TRUE(PlateConst(No, field.x, field.y, all, Ra, De, allStars));
    for (int i = 0; i <= No + 1; ++i) {
      if (i > 0) {
        EXPECT_TRUE(r.use[i]) << i;
      }
      EXPECT_EQ(r.Ra[i], Ra[i]) << i;
      EXPECT_EQ(r.De[i], De[i]) << i;
    }
    EXPECT_EQ(r.info.a, allStars.a);
    EXPECT_EQ(r.info.h, allStars.h);
  }
}

// A star rejected against the fit with all stars comes back when its residual against the
// cleaned fit is under half the limit; it is not counted. Star 1 has a large error that drags
// the first fit across star 6, whose own error alone would pass.
TEST(ReduceDataTest, ReadmitsAStarThatTheCleanedFitExplains) {
  const SyntheticPlate plate = TypicalPlate(10.0, 30.0);
  const float maxErr = 2.0F;
  struct Case {
    double error_arcsec;  // of star 6, to the north
    bool readmitted;
  };
  for (const Case c : {Case{0.3, true}, Case{1.5, false}}) {
    SCOPED_TRACE(c.error_arcsec);
    Field field = MakeField(plate, 7);
    MisplaceCatalogue(field, 1, 0.0, 12.0);
    MisplaceCatalogue(field, 6, 0.0, c.error_arcsec);

    // The premises, checked against direct fits.
    BoolVector all{};
    all.fill(true);
    Vector Ra = field.Ra;
    Vector De = field.De;
    MeasureInfoType info;
    ASSERT_TRUE(PlateConst(7, field.x, field.y, all, Ra, De, info));
    double dRa = 0.0;
    double dDe = 0.0;
    int passing = 0;
    BoolVector cleaned = all;
    for (int i = 1; i <= 7; ++i) {
      Residual(field, Ra, De, i, dRa, dDe);
      cleaned[i] = std::abs(dRa) < maxErr && std::abs(dDe) < maxErr;
      if (cleaned[i]) ++passing;
    }
    ASSERT_GE(passing, 4);
    ASSERT_FALSE(cleaned[1]);
    ASSERT_FALSE(cleaned[6]) << "star 6 must fail the first test";
    Ra = field.Ra;
    De = field.De;
    ASSERT_TRUE(PlateConst(7, field.x, field.y, cleaned, Ra, De, info));
    BoolVector final = cleaned;
    for (int i = 1; i <= 7; ++i) {
      Residual(field, Ra, De, i, dRa, dDe);
      if (!cleaned[i]) final[i] = std::abs(dRa) < 0.5 * maxErr && std::abs(dDe) < 0.5 * maxErr;
    }
    ASSERT_EQ(final[6], c.readmitted);
    ASSERT_FALSE(final[1]);

    const Reduction r = Reduce(field, maxErr);
    ASSERT_TRUE(r.solved);
    EXPECT_EQ(r.count, passing);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(r.use[i], final[i]) << i;
    Ra = field.Ra;
    De = field.De;
    ASSERT_TRUE(PlateConst(7, field.x, field.y, final, Ra, De, info));
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(r.Ra[i], Ra[i]) << i;
    EXPECT_EQ(r.info.d, info.d);
  }
}

TEST(ReduceDataTest, StarsOnBothSidesOfZeroHours) {
  const SyntheticPlate plate = TypicalPlate(0.0, 12.0);
  Field field = MakeField(plate, 6);
  bool east = false;
  bool west = false;
  for (int i = 1; i <= 6; ++i) {
    east = east || field.trueRa[i] < 1.0;
    west = west || field.trueRa[i] > 23.0;
  }
  ASSERT_TRUE(east && west);
  // A star whose catalogue position lies just east of 0 h, while the plate puts it just
  // west: 0.2 arcseconds apart, not 24 hours.
  field.Ra[4] = 0.000002;
  field.De[4] = 12.1;
  field.x[4] = 0.0;
  field.y[4] = 0.0;
  plate.PixelFromSky(24.0 - 0.000002, 12.1, field.x[4], field.y[4]);
  field.trueRa[4] = 24.0 - 0.000002;
  field.trueDe[4] = 12.1;

  const Reduction r = Reduce(field, 2.0F);
  ASSERT_TRUE(r.solved);
  EXPECT_EQ(r.count, 6);
  for (int i = 1; i <= 7; ++i) EXPECT_TRUE(r.use[i]) << i;
  EXPECT_GT(r.Ra[4], 23.9);
  for (int i = 0; i <= 7; ++i) {
    EXPECT_GE(r.Ra[i], 0.0);
    EXPECT_LT(r.Ra[i], 24.0);
  }
  EXPECT_LT(SeparationArcsec(r.Ra[7], r.De[7], field.trueRa[7], field.trueDe[7]), 0.2);
}

// A field centred 0.2 degrees from the pole, so that stars lie on both sides of it.
TEST(ReduceDataTest, FieldAroundTheCelestialPole) {
  const SyntheticPlate plate(7.0, 89.8, 3.0, -40.0, 0.004, 980.0, 800.0);
  const Field field = MakeField(plate, 12);
  int beyond = 0;
  for (int i = 1; i <= 12; ++i) {
    if (std::abs(field.trueRa[i] - 7.0) > 6.0 && std::abs(field.trueRa[i] - 7.0) < 18.0) ++beyond;
  }
  ASSERT_GE(beyond, 2) << "some stars must lie beyond the pole";
  const Reduction r = Reduce(field, 2.0F);
  ASSERT_TRUE(r.solved);
  EXPECT_EQ(r.count, 12);
  ExpectAllRecovered(field, r, 1e-6);
}

TEST(ReduceDataTest, StarsOnOneLineGiveNoPlateConstants) {
  const SyntheticPlate plate = TypicalPlate(6.0, 25.0);
  for (const int No : {3, 6}) {
    Field field = MakeField(plate, No);
    for (int i = 1; i <= No; ++i) {  // all on the line y = 0.5 x + 100
      field.x[i] = 150.0 + 260.0 * i;
      field.y[i] = 0.5 * field.x[i] + 100.0;
      plate.SkyFromPixel(field.x[i], field.y[i], field.Ra[i], field.De[i]);
    }
    Reduction r;
    r.Ra = field.Ra;
    r.De = field.De;
    r.info.a = 42.0;
    r.solved = ReduceData(No, field.x, field.y, 2.0F, r.use, r.Ra, r.De, r.count, r.info);
    EXPECT_FALSE(r.solved) << No;
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.info.a, 42.0);
    for (int i = 0; i <= No + 1; ++i) {
      EXPECT_EQ(r.Ra[i], field.Ra[i]) << i;
      EXPECT_EQ(r.De[i], field.De[i]) << i;
    }
  }
}

// Six stars on a cross parallel to the pixel axes cannot carry the cross terms (x*y is a
// combination of x, y and 1 on it). When the two stars off the cross fail the limit, the
// cleaned fit of the six leaves the cross terms out instead of failing.
TEST(ReduceDataTest, CleanedFitOnACrossLeavesTheCrossTermsOut) {
  constexpr double kCrossAndTwo[8][2] = {{1000.0, 100.0}, {1000.0, 500.0}, {1000.0, 1400.0},
                                         {200.0, 800.0},  {600.0, 800.0},  {1800.0, 800.0},
                                         {400.0, 1300.0}, {1600.0, 300.0}};
  const SyntheticPlate plate = TypicalPlate(10.0, 30.0);
  Field field = MakeField(plate, 8, kCrossAndTwo);
  MisplaceCatalogue(field, 7, 0.0, 10.0);
  MisplaceCatalogue(field, 8, 0.0, 20.0);
  const Reduction r = Reduce(field, 2.0F);
  ASSERT_TRUE(r.solved);
  EXPECT_EQ(r.count, 6);
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(r.use[i]) << i;
  EXPECT_FALSE(r.use[7]);
  EXPECT_FALSE(r.use[8]);
  EXPECT_EQ(r.info.crossTerms, CrossTerms::kTooFewStars);
  EXPECT_EQ(r.info.c, 0.0);
  EXPECT_EQ(r.info.g, 0.0);
  ExpectAllRecoveredBut(field, r, {7, 8}, 1e-6);
}

// The 90th percentile of the object's error (arcseconds) over `trials` measurements of a
// field of `stars`, each centroid with normal noise of `noise_px`, the object at places all
// over the frame. Returns the share of the fits that used the cross terms in `crossShare`.
double ObjectErrorPercentile90(const SyntheticPlate& plate, int No, const double (*stars)[2], double noise_px,
                               int trials, double& crossShare) {
  std::mt19937 random(19);
  std::normal_distribution<double> noise(0.0, noise_px);
  std::uniform_real_distribution<double> across(100.0, 1948.0), down(100.0, 1436.0);
  std::vector<double> errors;
  int cross = 0;
  for (int trial = 0; trial < trials; ++trial) {
    Field field = MakeField(plate, No, stars);
    const double ox = across(random), oy = down(random);
    field.x[No + 1] = ox;
    field.y[No + 1] = oy;
    plate.SkyFromPixel(ox, oy, field.trueRa[No + 1], field.trueDe[No + 1]);
    for (int i = 1; i <= No; ++i) {
      field.x[i] += noise(random);
      field.y[i] += noise(random);
    }
    const Reduction r = Reduce(field, 2.0F);
    EXPECT_TRUE(r.solved);
    if (r.info.crossTerms == CrossTerms::kFitted) ++cross;
    errors.push_back(SeparationArcsec(r.Ra[No + 1], r.De[No + 1], field.trueRa[No + 1], field.trueDe[No + 1]));
  }
  crossShare = static_cast<double>(cross) / trials;
  std::sort(errors.begin(), errors.end());
  return errors[errors.size() * 9 / 10];
}

// Five stars carry no cross terms: a "plus" (one in the middle, one near the middle of each
// edge, where x*y is almost a combination of x, y and 1) and the corners with the middle
// (where it is not) alike. Fitted from five stars, 0.03 pixels of centroid noise put the
// object up to 2.3 arcseconds off (0.9 at the 90th percentile); the affine fit of the same
// stars keeps it within a few tenths.
TEST(ReduceDataTest, FiveStarsKeepTheObjectWithinTheNoise) {
  constexpr double kPlus[5][2] = {
      {1024.0, 768.0}, {224.0, 768.0}, {1824.0, 768.0}, {1024.0, 168.0}, {1024.0, 1368.0}};
  const SyntheticPlate plate = TypicalPlate(3.0, 40.0);
  for (const auto* stars : {kPlus, kCornersAndMiddle}) {
    SCOPED_TRACE(stars == kPlus ? "plus" : "corners and middle");
    const Reduction exact = Reduce(MakeField(plate, 5, stars), 2.0F);
    ASSERT_TRUE(exact.solved);
    EXPECT_EQ(exact.info.crossTerms, CrossTerms::kTooFewStars);
    double crossShare = 1.0;
    EXPECT_LT(ObjectErrorPercentile90(plate, 5, stars, 0.03, 400, crossShare), 0.3);
    EXPECT_EQ(crossShare, 0.0);
  }
}

// Measured pixel positions of a plate whose pixels are bent by a term in x*y (the camera
// tilted, say): the standard coordinates are exactly those of the pixel
// (x + kBend (x - 1024)(y - 768), y), so eight constants describe the plate exactly. The bend
// moves the corners by about 1.1 pixels.
constexpr double kBend = 1.5e-6;
Field BentField(const SyntheticPlate& plate, int No) {
  Field field = MakeField(plate, No);
  for (int i = 1; i <= No + 1; ++i) {
    const double bent = field.x[i] + kBend * (field.x[i] - 1024.0) * (field.y[i] - 768.0);
    plate.SkyFromPixel(bent, field.y[i], field.trueRa[i], field.trueDe[i]);
    if (i <= No) {
      field.Ra[i] = field.trueRa[i];
      field.De[i] = field.trueDe[i];
    }
  }
  return field;
}

// The cross terms come in where the stars are enough and show them beyond their noise, and
// stay out where they would only follow the noise.
TEST(ReduceDataTest, CrossTermsOnlyWhereTheStarsShowThem) {
  const SyntheticPlate plate = TypicalPlate(3.0, 40.0);
  for (const int No : {8, 12}) {
    SCOPED_TRACE(::testing::Message() << No << " stars");
    const Reduction bent = Reduce(BentField(plate, No), 2.0F);
    ASSERT_TRUE(bent.solved);
    EXPECT_EQ(bent.info.crossTerms, CrossTerms::kFitted);
    EXPECT_NE(bent.info.c, 0.0);
    ExpectAllRecovered(BentField(plate, No), bent, 1e-6);
    // An exact affine plate leaves nothing for them to explain.
    const Reduction flat = Reduce(MakeField(plate, No), 2.0F);
    EXPECT_EQ(flat.info.crossTerms, CrossTerms::kNotSignificant);
    EXPECT_EQ(flat.info.c, 0.0);
    EXPECT_EQ(flat.info.g, 0.0);
    ExpectAllRecovered(MakeField(plate, No), flat, 1e-6);
  }
  // Seven stars are too few, however bent the plate.
  const Reduction seven = Reduce(BentField(plate, 7), 2.0F);
  EXPECT_EQ(seven.info.crossTerms, CrossTerms::kTooFewStars);
  // With noise, the F test lets the cross terms in by chance about once in a thousand plates.
  double crossShare = 1.0;
  ObjectErrorPercentile90(plate, 12, kStarPixels, 0.05, 200, crossShare);
  EXPECT_LE(crossShare, 0.01);
}

// Stars on a cross parallel to the pixel axes cannot determine the cross terms, however
// many they are.
TEST(ReduceDataTest, StarsOnACrossLeaveTheCrossTermsUndetermined) {
  constexpr double kCross[9][2] = {{1000.0, 100.0}, {1000.0, 400.0}, {1000.0, 1100.0}, {1000.0, 1400.0},
                                   {200.0, 800.0},  {500.0, 800.0},  {1000.0, 800.0},  {1500.0, 800.0},
                                   {1800.0, 800.0}};
  const SyntheticPlate plate = TypicalPlate(10.0, 30.0);
  const Field field = MakeField(plate, 9, kCross);
  const Reduction r = Reduce(field, 2.0F);
  ASSERT_TRUE(r.solved);
  EXPECT_EQ(r.info.crossTerms, CrossTerms::kNotDetermined);
  ExpectAllRecovered(field, r, 1e-6);
}

TEST(PositionResidualTest, UsesTheCosineOfTheDeclinationInDegrees) {
  double dRa = 0.0;
  double dDe = 0.0;
  // One second of time at declination 60 degrees is 7.5 arcseconds on the sky.
  PositionResidual(10.0 + 1.0 / 3600.0, 60.0, 10.0, 60.0 - 2.0 / 3600.0, dRa, dDe);
  EXPECT_NEAR(dRa, 7.5, 1e-9);
  EXPECT_NEAR(dDe, 2.0, 1e-9);
  // Across 0 h either way round.
  PositionResidual(23.9999, 0.0, 0.0001, 0.0, dRa, dDe);
  EXPECT_NEAR(dRa, -0.0002 * 54000.0, 1e-6);
  PositionResidual(0.0001, 0.0, 23.9999, 0.0, dRa, dDe);
  EXPECT_NEAR(dRa, 0.0002 * 54000.0, 1e-6);
}

}  // namespace
}  // namespace qv

// Stacks of generated nights: an object too faint for one frame measured on the stack along
// its motion, slow and trailing, at its place at the stack's time and with its magnitude; the
// stars of a stack on the stars at their catalogue places; frames turned and moved giving the
// same result; frames that cannot be used left out and said, a satellite's trail clipped, a
// frame under cloud brought back to the others; the stack's FITS file read back.
#include "night/frame_stack.h"
#include "night/stack_file.h"
#include "night/stack_measurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "catalogues/angular_distance.h"
#include "core/angle_units.h"
#include "images/image_date.h"
#include "observation/measurement_reduction.h"
#include "night/series_frames.h"
#include "observation/pointing_hints.h"
#include "reduction/standard_coordinates.h"
#include "support/generated_night.h"

namespace qv {
namespace {

// The S/N that a fit of the object's own image reaches on one frame, for every unit of the
// night plan's objectSnr (which is that of a star): a trailed object spreads its light over
// more sky.
double TrailedSnrPerUnit(const test::NightPlan& plan) {
  const double sigma = plan.fwhm_px / 2.3548200450309493;
  const double trail = plan.objectRate_arcsecPerMin * plan.exposure_s / 60 / plan.arcsecPerPixel;
  constexpr int kAlong = 64;
  const int half = static_cast<int>(std::ceil(4 * sigma + trail));
  double sum2 = 0;
  const auto share = [&](double centre, int i) {
    return 0.5 * (std::erf((i + 0.5 - centre) / (std::sqrt(2.0) * sigma)) -
                  std::erf((i - 0.5 - centre) / (std::sqrt(2.0) * sigma)));
  };
  for (int y = -half; y <= half; ++y)
    for (int x = -half; x <= half; ++x) {
      double m = 0;
      for (int t = 0; t < kAlong; ++t) m += share(trail * ((t + 0.5) / kAlong - 0.5) + 0.25, x) * share(0.25, y) / kAlong;
      sum2 += m * m;
    }
  // A star's flux for objectSnr 1 is sqrt(4 pi) sigma times the pixel noise.
  return std::sqrt(4 * M_PI) * sigma * std::sqrt(sum2);
}

test::NightPlan FaintObjectNight(double rate_arcsecPerMin, double minutesApart, double exposure_s, unsigned seed) {
  test::NightPlan plan;
  plan.frames = 20;
  plan.cols = plan.rows = 320;
  plan.catalogueStars = 70;
  plan.minutesApart = minutesApart;
  plan.exposure_s = exposure_s;
  plan.objectRate_arcsecPerMin = rate_arcsecPerMin;
  // S/N 3 on each frame: what a fit of its own image there reaches at best (and the stack's
  // measure reaches on the stack).
  plan.seed = seed;
  plan.objectSnr = 3 / TrailedSnrPerUnit(plan);
  return plan;
}

// The object's place at `jd`: the night moves it steadily on the tangent plane about the
// field's first centre, so the first and the last frame give every other time.
void TruthAt(const test::NightPlan& plan, const test::GeneratedNight& night, double jd, double& ra, double& de) {
  const test::NightFrameTruth& a = night.frames.front();
  const test::NightFrameTruth& b = night.frames.back();
  double xa = 0, ya = 0, xb = 0, yb = 0;
  StdCoordin(plan.centreRa, plan.centreDe, a.objectRa, a.objectDe, xa, ya);
  StdCoordin(plan.centreRa, plan.centreDe, b.objectRa, b.objectDe, xb, yb);
  const double share = (jd - a.midJdUt) / (b.midJdUt - a.midJdUt);
  RaDecl(plan.centreRa, plan.centreDe, xa + share * (xb - xa), ya + share * (yb - ya), ra, de);
}

// The observer points the object out on the first and the last frame (where its elements,
// were they known, would put it).
StackInput InputFor(const test::GeneratedNight& night, int threads = 2) {
  StackInput input;
  for (const test::NightFrameTruth& frame : night.frames) input.frames.push_back(frame.path);
  input.settings = night.settings;
  input.threads = threads;
  input.object.firstX = night.frames.front().objectX;
  input.object.firstY = night.frames.front().objectY;
  input.object.lastX = night.frames.back().objectX;
  input.object.lastY = night.frames.back().objectY;
  return input;
}

double ErrorArcsec(const StackMeasurement& m, double ra, double de) {
  return AngularDistance(m.ra_hours, m.de_deg, ra, de) * kArcsecPerRadian;
}

// At S/N 3 a frame, twenty frames give S/N 13.4 at best, and a place and a magnitude known to
// 0.14 pixels a coordinate and 0.08 magnitudes: what one night gives is the truth plus that
// noise. So each case runs on ten nights, and their mean S/N and their scatter about the
// truth are held to the limits; half a frame's motion off (the reference frame's time taken
// for the stack's) or the plate shifted the wrong way puts every night 2.5" to 6" off.
TEST(FrameStack, ShowsAnObjectTooFaintForOneFrameAtItsPlaceAtTheStacksTime) {
  struct Case {
    const char* name;
    double rate, minutesApart, exposure_s;
  } cases[] = {
      // 5"/min: a minute apart, the object moves 5" (almost two star widths) from frame to frame.
      {"slow", 5, 1, 20},
      // 60"/min: it trails over 4" within each frame and moves 6" between frames.
      {"trailing", 60, 0.1, 4},
  };
  constexpr int kNights = 10;
  for (const Case& c : cases) {
    double snr = 0, place2 = 0, mag2 = 0;
    for (unsigned seed = 21; seed < 21 + kNights; ++seed) {
      const test::NightPlan plan = FaintObjectNight(c.rate, c.minutesApart, c.exposure_s, seed);
      testing::TempDir directory;
      const test::GeneratedNight night = test::WriteNight(plan, directory);
      const FrameStack stack = StackFrames(InputFor(night));
      ASSERT_TRUE(stack.made()) << c.name << ": " << stack.failure;
      EXPECT_EQ(stack.framesUsed, 20) << c.name;
      EXPECT_EQ(stack.referenceIndex, 10) << c.name;
      // Equal exposures: the stack's time is the mean of the mid-exposures.
      double mean = 0;
      for (const auto& frame : night.frames) mean += frame.midJdUt / 20;
      EXPECT_NEAR(stack.jdMid, mean, 1e-7) << c.name;
      EXPECT_NEAR(std::hypot(stack.motionRa_arcsec_min, stack.motionDe_arcsec_min), c.rate, 0.01 * c.rate) << c.name;

      double truthRa = 0, truthDe = 0, truthX = 0, truthY = 0;
      TruthAt(plan, night, stack.jdMid, truthRa, truthDe);
      ASSERT_TRUE(stack.objectPlaceKnown);
      ASSERT_TRUE(stack.plate.SkyToPixel(truthRa, truthDe, truthX, truthY));
      EXPECT_NEAR(stack.objectX, truthX, 0.02) << c.name;
      EXPECT_NEAR(stack.objectY, truthY, 0.02) << c.name;
      const StackMeasurement m = MeasureOnStack(stack, stack.objectX, stack.objectY, night.settings);
      ASSERT_TRUE(m.failure.empty()) << c.name << ": " << m.failure;
      EXPECT_GT(m.snr, 7) << c.name << " " << seed;
      EXPECT_LT(ErrorArcsec(m, truthRa, truthDe), 0.75) << c.name << " " << seed;
      EXPECT_GT(m.errRa_arcsec, 0.05) << c.name;
      EXPECT_LT(m.errRa_arcsec, 0.4) << c.name;
      snr += m.snr / kNights;
      place2 += std::pow(ErrorArcsec(m, truthRa, truthDe), 2) / kNights;
      mag2 += std::pow(m.mag - night.objectMag, 2) / kNights;
    }
    EXPECT_GE(snr, 11) << c.name;
    EXPECT_LT(std::sqrt(place2), 0.3) << c.name;
    EXPECT_LT(std::sqrt(mag2), 0.1) << c.name;
  }
}

struct CatalogueStar {
  double ra, de, mag;
};

std::vector<CatalogueStar> ReadCatalogue(const std::string& path) {
  std::vector<CatalogueStar> stars;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    int rh = 0, rm = 0, dd = 0, dm = 0;
    double rs = 0, ds = 0, mag = 0;
    char sign = '+';
    if (std::sscanf(line.c_str() + 6, "%d %d %lf %c%d %d %lf %lf", &rh, &rm, &rs, &sign, &dd, &dm, &ds, &mag) != 8)
      continue;
    const double de = dd + dm / 60.0 + ds / 3600;
    stars.push_back({rh + rm / 60.0 + rs / 3600, sign == '-' ? -de : de, mag});
  }
  return stars;
}

TEST(FrameStack, PutsTheStarsOfAStackOnTheStarsAtTheirCataloguePlaces) {
  test::NightPlan plan = FaintObjectNight(5, 1, 20, 12);
  plan.frames = 8;
  testing::TempDir directory;
  const test::GeneratedNight night = test::WriteNight(plan, directory);
  StackInput input = InputFor(night);
  input.alignment = StackAlignment::kOnStars;
  const FrameStack stack = StackFrames(input);
  ASSERT_TRUE(stack.made()) << stack.failure;
  EXPECT_EQ(stack.motionRa_arcsec_min, 0);
  EXPECT_FALSE(stack.objectPlaceKnown);
  double sum2 = 0;
  int measured = 0;
  for (const CatalogueStar& star : ReadCatalogue(night.settings.StarCatalog)) {
    double x = 0, y = 0;
    // Well exposed, unsaturated stars away from the edges.
    if (star.mag < 12 || star.mag > 14.5 || !stack.plate.SkyToPixel(star.ra, star.de, x, y)) continue;
    if (x < 20 || y < 20 || x > plan.cols - 20 || y > plan.rows - 20) continue;
    const StackMeasurement m = MeasureOnStack(stack, x, y, night.settings);
    ASSERT_TRUE(m.failure.empty()) << m.failure;
    const double error = ErrorArcsec(m, star.ra, star.de);
    if (error > 1.0) continue;  // a neighbour took the box
    sum2 += error * error;
    ++measured;
  }
  ASSERT_GE(measured, 5);
  EXPECT_LT(std::sqrt(sum2 / measured), 0.05);
}

TEST(FrameStack, FramesTurnedAndMovedGiveTheSameResult) {
  test::NightPlan plan = FaintObjectNight(5, 1, 20, 13);
  plan.frames = 10;
  plan.objectSnr = 8;
  testing::TempDir plainDirectory, turnedDirectory;
  const test::GeneratedNight plain = test::WriteNight(plan, plainDirectory);
  plan.turnedFrames = {1, 3, 5, 7, 9};
  plan.turnedRotation_deg = 1;
  plan.turnedShift_px = 50;
  const test::GeneratedNight turned = test::WriteNight(plan, turnedDirectory);
  ASSERT_GT(std::fabs(turned.frames[3].objectX - plain.frames[3].objectX), 45);

  StackInput input = InputFor(plain);
  const FrameStack a = StackFrames(input);
  // The other one along the motion given (as the series' fit gives it).
  StackInput turnedInput = InputFor(turned);
  double ra0 = 0, de0 = 0, ra1 = 0, de1 = 0, x = 0, y = 0;
  const double jd0 = turned.frames[0].midJdUt, jd1 = turned.frames[1].midJdUt;
  TruthAt(plan, turned, jd0, ra0, de0);
  TruthAt(plan, turned, jd1, ra1, de1);
  StdCoordin(ra0, de0, ra1, de1, x, y);
  const double minutes = (jd1 - jd0) * 1440;
  turnedInput.motion = SkyMotion{jd0, -x * kArcsecPerRadian / minutes, y * kArcsecPerRadian / minutes};
  const FrameStack b = StackFrames(turnedInput);
  ASSERT_TRUE(a.made()) << a.failure;
  ASSERT_TRUE(b.made()) << b.failure;
  EXPECT_EQ(b.framesUsed, 10);
  EXPECT_FALSE(b.objectPlaceKnown);
  double truthRa = 0, truthDe = 0, bx = 0, by = 0;
  TruthAt(plan, turned, b.jdMid, truthRa, truthDe);
  ASSERT_TRUE(b.plate.SkyToPixel(truthRa, truthDe, bx, by));
  const StackMeasurement ma = MeasureOnStack(a, a.objectX, a.objectY, plain.settings);
  const StackMeasurement mb = MeasureOnStack(b, bx + 0.7, by - 0.6, turned.settings);
  ASSERT_TRUE(ma.failure.empty()) << ma.failure;
  ASSERT_TRUE(mb.failure.empty()) << mb.failure;
  EXPECT_LT(AngularDistance(ma.ra_hours, ma.de_deg, mb.ra_hours, mb.de_deg) * kArcsecPerRadian, 0.15);
  EXPECT_LT(ErrorArcsec(mb, truthRa, truthDe), 0.2);
  EXPECT_NEAR(ma.mag, mb.mag, 0.05);
  EXPECT_NEAR(ma.snr, mb.snr, 0.15 * ma.snr);
}

TEST(FrameStack, LeavesOutOrClipsTheFramesItCannotUseAndSaysSo) {
  test::NightPlan plan = FaintObjectNight(5, 1, 20, 14);
  plan.frames = 12;
  plan.objectSnr *= 3;
  plan.damagedFrames = {3};
  plan.otherFieldFrames = {7};
  plan.satelliteFrames = {5};
  plan.cloudyFrames = {8};
  plan.undatedFrames = {10};
  testing::TempDir directory;
  const test::GeneratedNight night = test::WriteNight(plan, directory);
  std::vector<double> shares;
  const FrameStack stack = StackFrames(InputFor(night, 1), [&](double share) {
    shares.push_back(share);
    return true;
  });
  ASSERT_TRUE(stack.made()) << stack.failure;
  ASSERT_EQ(stack.frames.size(), 12u);
  EXPECT_EQ(stack.framesUsed, 9);
  EXPECT_FALSE(stack.frames[3].used);
  EXPECT_NE(stack.frames[3].reason.find("N004.FIT"), std::string::npos) << stack.frames[3].reason;
  EXPECT_FALSE(stack.frames[7].used);
  EXPECT_FALSE(stack.frames[7].reason.empty());
  // A header without a time would move the stack's time to today.
  EXPECT_FALSE(stack.frames[10].used);
  EXPECT_NE(stack.frames[10].reason.find("no date and time"), std::string::npos) << stack.frames[10].reason;
  // The satellite's trail through the object: clipped there, and said.
  ASSERT_TRUE(stack.frames[5].used);
  EXPECT_NE(stack.frames[5].note.find("at the object"), std::string::npos) << stack.frames[5].note;
  for (int k : {0, 1, 2, 4, 6, 8, 9, 11}) {
    EXPECT_TRUE(stack.frames[k].used) << k << ": " << stack.frames[k].reason;
    EXPECT_TRUE(stack.frames[k].reason.empty()) << k;
    EXPECT_GT(stack.frames[5].rejectedAtObject, 3 * stack.frames[k].rejectedAtObject) << k;
  }
  // The frame under cloud is brightened back by its stars.
  EXPECT_NEAR(stack.frames[8].fluxScale, 2.0, 0.15);
  EXPECT_NEAR(stack.frames[9].fluxScale, 1.0, 0.1);
  ASSERT_FALSE(shares.empty());
  EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
  EXPECT_DOUBLE_EQ(shares.back(), 1.0);

  double truthRa = 0, truthDe = 0;
  TruthAt(plan, night, stack.jdMid, truthRa, truthDe);
  const StackMeasurement m = MeasureOnStack(stack, stack.objectX, stack.objectY, night.settings);
  ASSERT_TRUE(m.failure.empty()) << m.failure;
  EXPECT_LT(ErrorArcsec(m, truthRa, truthDe), 0.3);
  EXPECT_NEAR(m.mag, night.objectMag, 0.1);

  // Stopped at once: nothing made, and said.
  const FrameStack stopped = StackFrames(InputFor(night, 1), [](double) { return false; });
  EXPECT_TRUE(stopped.stopped);
  EXPECT_FALSE(stopped.made());
}

TEST(FrameStack, SavesAFitsFileThatLoadsWithTheStacksTimeAndScale) {
  test::NightPlan plan = FaintObjectNight(5, 1, 20, 15);
  plan.frames = 4;
  testing::TempDir directory;
  const test::GeneratedNight night = test::WriteNight(plan, directory);
  const FrameStack stack = StackFrames(InputFor(night));
  ASSERT_TRUE(stack.made()) << stack.failure;
  const std::string path = directory.path() + "STACK.FIT";
  std::string error;
  ASSERT_TRUE(SaveStackFits(stack, path, error)) << error;
  std::string failure;
  const FrameRead read = ReadSeriesFrame(path, night.settings, failure);
  ASSERT_TRUE(failure.empty()) << failure;
  EXPECT_EQ(read.param.cols, plan.cols);
  EXPECT_EQ(read.param.rows, plan.rows);
  EXPECT_NEAR(ImageTimeJD(read.param.Date), stack.jdMid, 1.5 / 86400000);
  EXPECT_EQ(read.param.Date, stack.date);
  EXPECT_NEAR(ArcsecPerPixel(read.param), plan.arcsecPerPixel, 1e-4);
  EXPECT_FLOAT_EQ(read.param.ExpTime, 20);
  EXPECT_TRUE(read.facts.timeIsUT);
  EXPECT_LT(AngularDistance(read.facts.pointingRa, read.facts.pointingDe, stack.image.Facts.pointingRa,
                            stack.image.Facts.pointingDe) * kArcsecPerRadian, 0.2);
  // The values come back spread onto 16 bits, in the order of the stack's own.
  const auto value = [&](int x, int y) { return read.Row(y)[x - 1] / read.param.ValueFactor + read.param.ValueOffset; };
  const auto own = [&](int x, int y) { return stack.pixels[static_cast<std::size_t>(y - 1) * plan.cols + x - 1]; };
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{160, 160}, {40, 200}, {300, 17}})
    EXPECT_NEAR(value(x, y), own(x, y), 0.02 * std::fabs(own(x, y))) << x << "," << y;
  std::ifstream file(path, std::ios::binary);
  std::stringstream header;
  header << file.rdbuf();
  EXPECT_NE(header.str().find("NCOMBINE=                    4"), std::string::npos);
  EXPECT_NE(header.str().find("A stack of 4 frames along the object's motion"), std::string::npos);
  EXPECT_FALSE(SaveStackFits(stack, directory.path() + "no/such/dir/STACK.FIT", error));
  EXPECT_FALSE(error.empty());
}

TEST(SkyMotion, TheSeriesFitGivesTheRateEastAndNorth) {
  MotionFit fit;
  fit.degree = 2;
  fit.jd0 = 2461000.5;
  // Standard coordinates grow to the west: moving east at 5"/min, north at 2"/min, speeding up.
  fit.x[1] = -5 * 1440.0;
  fit.y[1] = 2 * 1440.0;
  fit.y[2] = 1440.0;
  const std::optional<SkyMotion> motion = MotionOf(fit, fit.jd0 + 0.5);
  ASSERT_TRUE(motion.has_value());
  EXPECT_DOUBLE_EQ(motion->jd, fit.jd0 + 0.5);
  EXPECT_NEAR(motion->raRate_arcsec_min, 5, 1e-12);
  EXPECT_NEAR(motion->deRate_arcsec_min, 3, 1e-12);
  EXPECT_FALSE(MotionOf(MotionFit{}, fit.jd0).has_value());
}

}  // namespace
}  // namespace qv

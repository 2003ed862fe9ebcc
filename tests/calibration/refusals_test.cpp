// Bad input refused with the files named: masters of another size, binning or mosaic, a flat
// of zeros, a dark of another exposure with no bias; sets of frames that do not belong
// together.
#include <gtest/gtest.h>

#include "calibration/frame_calibration.h"
#include "calibration/night_files.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

// Builds a master of one uniform value, with an exposure of 0 s for a bias and 60 s for any other
// kind, made from five frames.
MasterFrame Master(FrameKind kind, int cols, int rows, float value, const std::string& path) {
  MasterFrame master;
  master.path = path;
  master.facts.kind = kind;
  master.facts.cols = cols;
  master.facts.rows = rows;
  master.facts.exposure_s = kind == FrameKind::kBias ? 0.0 : 60.0;
  master.frame = FilledFrame(cols, rows, value);
  master.count = 5;
  return master;
}

// Builds a light with every pixel at 1500. Rows are indexed from 1 and columns from 0.
FrameRead Light(int cols, int rows) {
  FrameRead frame;
  frame.param.cols = static_cast<Word>(cols);
  frame.param.rows = static_cast<Word>(rows);
  EXPECT_TRUE(AllocatePixelRows(frame.pixels, cols, rows));
  for (int y = 1; y <= rows; ++y)
    for (int x = 0; x < cols; ++x) frame.Row(y)[x] = 1500;
  return frame;
}

CalibrationFacts LightFacts(int cols, int rows, double exposure_s) {
  CalibrationFacts facts;
  facts.kind = FrameKind::kLight;
  facts.cols = cols;
  facts.rows = rows;
  facts.exposure_s = exposure_s;
  return facts;
}

// Each case spoils one part of an otherwise matching 32 x 32 set and checks that the refusal names
// the files involved and the cause.
TEST(CalibrationRefusals, NameTheFilesAndTheCause) {
  struct Case {
    const char* what;
    void (*spoil)(CalibrationMasters&, CalibrationFacts&);
    std::vector<std::string> said;  // in the refusal
  };
  const Case cases[] = {
      {"a master of another size",
       [](CalibrationMasters& m, CalibrationFacts&) { m.dark = Master(FrameKind::kDark, 40, 32, 1100, "/m/dark60.fit"); },
       {"dark60.fit", "light.fit", "40x32", "32x32"}},
      {"a master of another binning",
       [](CalibrationMasters& m, CalibrationFacts&) { m.flat->facts.xBinning = m.flat->facts.yBinning = 2; },
       {"flat.fit", "light.fit", "binning 2x2", "binning 1x1"}},
      {"a master of another mosaic",
       [](CalibrationMasters& m, CalibrationFacts& f) {
         // Light, bias and flat agree on RGGB, so the dark's GBRG is the only mismatch.
         f.bayer = m.bias->facts.bayer = m.flat->facts.bayer = BayerPattern::kRGGB;
         m.dark->facts.bayer = BayerPattern::kGBRG;
       },
       {"dark60.fit", "light.fit", "RGGB", "GBRG"}},
      {"a mono master for a colour frame",
       [](CalibrationMasters&, CalibrationFacts& f) { f.bayer = BayerPattern::kBGGR; },
       {"light.fit", "BGGR", "no colour mosaic"}},
      {"a flat of zeros",
       [](CalibrationMasters& m, CalibrationFacts&) { m.flat->frame = FilledFrame(32, 32, 0); },
       {"flat.fit", "zeros"}},
      {"a dark longer than the light, no bias",
       [](CalibrationMasters& m, CalibrationFacts& f) {
         // With no bias and a light shorter than the dark, the 60 s dark cannot be scaled down to
         // 30 s.
         m.bias.reset();
         f.exposure_s = 30;
       },
       {"dark60.fit", "light.fit", "60 s", "30 s", "no bias"}},
      {"a light of unknown exposure against a dark to scale",
       [](CalibrationMasters&, CalibrationFacts& f) { f.exposure_s.reset(); },
       {"dark60.fit", "light.fit", "not known"}},
  };
  // The masters and the facts are rebuilt for each case, so one case's spoiling never reaches the
  // next.
  for (const Case& c : cases) {
    CalibrationMasters masters;
    masters.bias = Master(FrameKind::kBias, 32, 32, 1000, "/m/bias.fit");
    masters.dark = Master(FrameKind::kDark, 32, 32, 1100, "/m/dark60.fit");
    masters.flat = Master(FrameKind::kFlat, 32, 32, 1, "/m/flat.fit");
    CalibrationFacts facts = LightFacts(32, 32, 60);
    c.spoil(masters, facts);
    std::string refusal;
    const auto done = CalibrateFrame(Light(32, 32), facts, "/n/light.fit", masters, {}, refusal);
    EXPECT_FALSE(done) << c.what;
    for (const std::string& word : c.said) EXPECT_NE(refusal.find(word), std::string::npos) << c.what << ": " << refusal;
  }
}

TEST(CalibrationRefusals, DarkOfAnotherExposureIsScaledWithTheBias) {
  CalibrationMasters masters;
  masters.bias = Master(FrameKind::kBias, 8, 8, 1000, "/m/bias.fit");
  // 1120 - 1000 = 120 counts over 60 s, which is 2 counts a second.
  masters.dark = Master(FrameKind::kDark, 8, 8, 1120, "/m/dark60.fit");  // 2 counts a second
  std::string refusal;
  const auto done = CalibrateFrame(Light(8, 8), LightFacts(8, 8, 30), "/n/light.fit", masters, {}, refusal);
  ASSERT_TRUE(done) << refusal;
  // 1500 - 1000 - 30 s x 2 counts a second.
  EXPECT_FLOAT_EQ(done->frame.At(4, 4), 440.0f);
  // The text reports the dark's scale, 30 s / 60 s = 0.5.
  EXPECT_NE(done->text.find("scaled x0.5"), std::string::npos) << done->text;
  // Of the light's own exposure, the dark holds the bias.
  const auto same = CalibrateFrame(Light(8, 8), LightFacts(8, 8, 60), "/n/light.fit", masters, {}, refusal);
  ASSERT_TRUE(same) << refusal;
  // 1500 - 1120 = 380: the bias is not taken off a second time.
  EXPECT_FLOAT_EQ(same->frame.At(4, 4), 380.0f);
}

// Each case hands MakeMaster a set of frames that must not be combined, and checks that the error
// names the odd file and the reason.
TEST(CalibrationRefusals, SetsThatDoNotBelongTogether) {
  testing::TempDir dir;
  test::RawNight night = test::TestNight();
  // A small 16 x 16 night without stars, hot pixels or a dead column, with three frames of each
  // kind from seed 3.
  night.cols = night.rows = 16;
  night.stars.clear();
  night.hotPixels.clear();
  night.deadColumn = 0;
  const test::NightFiles files = test::WriteNight(dir.path(), night, 3, 3);
  std::mt19937 random(5);
  test::RawNight other = night;
  other.cols = 20;
  const std::string wide = dir.path() + "wide.fit";
  // A bias four columns wider than the night's frames.
  test::WriteRawFits(wide, other, test::RenderRaw(other, test::NightFrame::kBias, 0, 0, random), "Bias Frame", 0);
  const std::string longer = dir.path() + "dark120.fit";
  test::WriteRawFits(longer, night, test::RenderRaw(night, test::NightFrame::kDark, 120, 0, random), "Dark Frame", 120);
  const std::string empty = dir.path() + "emptyflat.fit";
  // Rendered as a bias but labelled "Flat Field", so this flat holds no light above the bias.
  test::WriteRawFits(empty, night, test::RenderRaw(night, test::NightFrame::kBias, 0, 0, random), "Flat Field", 2);

  InitDataType settings;
  settings.CCD = FITSCCD;
  // The masters use the default combination.
  const test::NightMasters masters = test::MakeNightMasters(files, {});
  struct Case {
    FrameKind kind;
    std::vector<std::string> paths;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {FrameKind::kBias, {files.biases[0], wide}, {"wide.fit", "20x16", "16x16"}},
      {FrameKind::kDark, {files.darks[0], longer}, {"dark120.fit", "another exposure"}},
      {FrameKind::kBias, {files.biases[0], files.darks[1]}, {"dark2.fit", "dark frame", "not a bias"}},
      {FrameKind::kFlat, {files.flats[0], empty}, {"emptyflat.fit", "no light"}},
      {FrameKind::kDark, {dir.path() + "missing.fit"}, {"missing.fit"}},
  };
  for (const Case& c : cases) {
    MasterRecipe recipe;
    recipe.kind = c.kind;
    recipe.paths = c.paths;
    // Every recipe gets the bias and the dark, so a refusal comes from the frames themselves and
    // not from missing masters.
    recipe.bias = &masters.bias;
    recipe.dark = &masters.dark;
    const MasterOutcome outcome = MakeMaster(recipe, settings);
    EXPECT_FALSE(outcome.made()) << c.paths.back();
    for (const std::string& word : c.said)
      EXPECT_NE(outcome.error.find(word), std::string::npos) << outcome.error;
  }
}

}  // namespace
}  // namespace qv

// The library of masters: written and read back with their headers, and the choice for a
// light frame by exposure, temperature, binning and filter, or the stated refusal.
#include <fitsio.h>
#include <gtest/gtest.h>

#include <fstream>

#include "calibration/master_fits.h"
#include "calibration/master_library.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

// Builds an 8 x 6 master of the given kind with every pixel at 1.5 except one at -2.25, so a round
// trip shows that negative and fractional values survive. The count and the combination text are
// set so that they can be seen to come back from the header.
MasterFrame Made(FrameKind kind, std::optional<double> exposure_s, double temperature_c, const std::string& filter = "",
                 int binning = 1) {
  MasterFrame master;
  master.facts.kind = kind;
  master.facts.cols = 8;
  master.facts.rows = 6;
  master.facts.exposure_s = exposure_s;
  master.facts.temperature_c = temperature_c;
  master.facts.filter = filter;
  master.facts.xBinning = master.facts.yBinning = binning;
  master.count = 12;
  master.combination = "kappa-sigma 3.0";
  master.frame = FilledFrame(8, 6, 1.5f);
  master.frame.pixels[7] = -2.25f;
  return master;
}

TEST(MasterFits, RoundTripKeepsPixelsAndHeader) {
  testing::TempDir dir;
  // Unlike the other masters, this one is binned 2 x 2 and has a mosaic with a y offset, so those
  // header fields are checked as well.
  MasterFrame master = Made(FrameKind::kDark, 120.0, -15.0, "Ha", 2);
  master.facts.bayer = BayerPattern::kGRBG;
  master.facts.bayerYOffset = 1;
  std::string error;
  ASSERT_TRUE(WriteMasterFits(dir.path() + "dark.fits", master, error)) << error;
  const auto back = ReadMasterFits(dir.path() + "dark.fits", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->frame.pixels, master.frame.pixels);
  EXPECT_EQ(back->facts.kind, FrameKind::kDark);
  EXPECT_EQ(back->facts.cols, 8);
  EXPECT_EQ(back->facts.rows, 6);
  EXPECT_DOUBLE_EQ(*back->facts.exposure_s, 120.0);
  EXPECT_DOUBLE_EQ(*back->facts.temperature_c, -15.0);
  EXPECT_EQ(back->facts.filter, "Ha");
  EXPECT_EQ(back->facts.xBinning, 2);
  EXPECT_EQ(back->facts.bayer, BayerPattern::kGRBG);
  EXPECT_EQ(back->facts.bayerYOffset, 1);
  EXPECT_EQ(back->count, 12);
  EXPECT_EQ(back->combination, "kappa-sigma 3.0");
  // The summary gives the kind, the exposure, the temperature to one decimal, the binning, the
  // filter and the mosaic, then the frame count and the combination in brackets, and last the file
  // name without its folder.
  EXPECT_EQ(MasterSummary(*back), "dark 120 s -15.0 C 2x2 Ha GRBG (12 frames, kappa-sigma 3.0) dark.fits");
}

// Each test gets its own temporary folder. A master that cannot be written records a fatal failure
// and leaves the helper.
class MasterLibrary : public ::testing::Test {
 protected:
  void Write(const std::string& name, const MasterFrame& master) {
    std::string error;
    ASSERT_TRUE(WriteMasterFits(dir.path() + name, master, error)) << error;
  }
  testing::TempDir dir;
};

TEST_F(MasterLibrary, ChoosesByExposureTemperatureBinningAndFilter) {
  Write("bias.fit", Made(FrameKind::kBias, 0.0, -10));
  Write("dark60.fit", Made(FrameKind::kDark, 60.0, -10));
  Write("dark120.fit", Made(FrameKind::kDark, 120.0, -10));
  // These two darks differ from dark60.fit in only one fact each, the temperature or the binning.
  Write("dark60warm.fit", Made(FrameKind::kDark, 60.0, 5));
  Write("dark60bin2.fit", Made(FrameKind::kDark, 60.0, -10, "", 2));
  Write("flatR.fit", Made(FrameKind::kFlat, 2.0, -10, "R"));
  Write("flatV.fit", Made(FrameKind::kFlat, 2.0, -10, "V"));
  // A ".fit" file that is no FITS file is passed over by ListMasters, so eight files give seven
  // masters.
  std::ofstream(dir.path() + "notes.fit") << "no FITS file";
  const std::vector<MasterFrame> masters = ListMasters(dir.path());
  ASSERT_EQ(masters.size(), 7u);

  struct Case {
    double exposure_s, temperature_c;
    const char* filter;
    const char *dark, *flat;
  };
  // At -10.5 and -9 C the cold darks win over the one at 5 C, while at 4 C the warm dark does.
  // Each flat is chosen by its filter.
  const Case cases[] = {
      {60, -10.5, "R", "dark60.fit", "flatR.fit"},
      {120, -9, "V", "dark120.fit", "flatV.fit"},
      {60, 4, "V", "dark60warm.fit", "flatV.fit"},
      {45, -10, "R", "dark60.fit", "flatR.fit"},   // scaled with the bias: the nearest exposure
      {100, -10, "R", "dark120.fit", "flatR.fit"},
  };
  for (const Case& c : cases) {
    CalibrationFacts facts;
    facts.cols = 8;
    facts.rows = 6;
    facts.exposure_s = c.exposure_s;
    facts.temperature_c = c.temperature_c;
    facts.filter = c.filter;
    // The light's path is passed so that the refusal and the text can name it.
    const MasterChoice choice = ChooseMasters(masters, facts, "/n/light.fit");
    ASSERT_EQ(choice.refusal, "") << c.exposure_s;
    ASSERT_NE(choice.dark, nullptr);
    ASSERT_NE(choice.flat, nullptr);
    EXPECT_EQ(std::filesystem::path(choice.dark->path).filename(), c.dark) << c.exposure_s << " " << c.temperature_c;
    EXPECT_EQ(std::filesystem::path(choice.flat->path).filename(), c.flat) << c.filter;
    // The choice's text names the chosen dark's file.
    EXPECT_NE(choice.text.find(c.dark), std::string::npos) << choice.text;
  }
}

TEST_F(MasterLibrary, RefusesWhenNoDarkFitsAndNoneCanBeScaled) {
  // These masters include no bias, so no dark can be scaled to another exposure.
  Write("dark60.fit", Made(FrameKind::kDark, 60.0, -10));
  Write("dark60warm.fit", Made(FrameKind::kDark, 60.0, 5));
  const std::vector<MasterFrame> masters = ListMasters(dir.path());
  CalibrationFacts facts;
  facts.cols = 8;
  facts.rows = 6;
  // A 30 s light has no dark of its exposure, so the refusal names the light and the missing bias.
  facts.exposure_s = 30;
  facts.temperature_c = -10;
  MasterChoice choice = ChooseMasters(masters, facts, "/n/light7.fit");
  EXPECT_NE(choice.refusal.find("light7.fit"), std::string::npos) << choice.refusal;
  EXPECT_NE(choice.refusal.find("no master bias"), std::string::npos) << choice.refusal;
  // Too warm for both: the temperature rules even the dark of the same exposure out.
  facts.exposure_s = 60;
  facts.temperature_c = -1;
  choice = ChooseMasters(masters, facts, "/n/light7.fit");
  EXPECT_NE(choice.refusal.find("No master dark fits light7.fit"), std::string::npos) << choice.refusal;
  // Another binning: no master fits.
  facts.temperature_c = -10;
  // The masters were written with binning 1.
  facts.xBinning = facts.yBinning = 2;
  choice = ChooseMasters(masters, facts, "/n/light7.fit");
  EXPECT_FALSE(choice.refusal.empty());
}

}  // namespace
}  // namespace qv

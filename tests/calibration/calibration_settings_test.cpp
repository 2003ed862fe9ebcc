// The window's calibration choice as QUELVCAL.ADD keeps it.
#include <gtest/gtest.h>

#include "calibration/calibration_settings.h"

namespace qv {
namespace {

// The test fills every field except bias and dark, checks the exact text, parses it back and
// re-serializes to the same text, then parses damaged lines into a fresh object.
TEST(CalibrationSettings, RoundTripAndDamagedValues) {
  CalibrationSettings settings;
  settings.mastersFolder = "/data/masters";
  settings.flat = "/data/flat_R.fit";
  settings.masterFrames = "CAL/*.FIT";
  settings.mosaic = MosaicOutput::kGreen;
  settings.combination = {MasterCombination::kClippedMean, 2.5};
  const std::string text = settings.Serialize();
  // Fields come out in a fixed order, each ending in CRLF; unset bias and dark still appear with
  // empty values, and the clipped mean is written as "mean" followed by its kappa.
  EXPECT_EQ(text,
            "Masters=/data/masters\r\nBias=\r\nDark=\r\nFlat=/data/flat_R.fit\r\nFrames=CAL/*.FIT\r\nColour=green\r\n"
            "Combine=mean 2.5\r\n");
  CalibrationSettings back;
  back.Parse(text);
  EXPECT_EQ(back.Serialize(), text);
  const CalibrationSetup setup = back.Setup();
  EXPECT_TRUE(setup.Wanted());
  EXPECT_EQ(setup.mastersFolder, "/data/masters");
  EXPECT_EQ(setup.mosaic, MosaicOutput::kGreen);
  // Values not understood keep their defaults; unknown lines are passed over.
  CalibrationSettings damaged;
  // "purple" names no mosaic and a kappa of 40 is not taken, so the mosaic stays at luminance and
  // the kappa at 3.0, while "Other" is skipped.
  damaged.Parse("Colour=purple\r\nCombine=mean 40\r\nOther=1\r\n");
  EXPECT_EQ(damaged.mosaic, MosaicOutput::kLuminance);
  EXPECT_EQ(damaged.combination.how, MasterCombination::kClippedMean);
  EXPECT_DOUBLE_EQ(damaged.combination.kappa, 3.0);
  // With no masters folder and no frames given, the setup asks for no calibration.
  EXPECT_FALSE(damaged.Setup().Wanted());
  CombinationSetting median;
  EXPECT_TRUE(ParseCombinationField("median", median));
  EXPECT_EQ(median.how, MasterCombination::kMedian);
}

}  // namespace
}  // namespace qv

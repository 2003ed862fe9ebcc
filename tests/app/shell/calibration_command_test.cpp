// Options > Calibration: the masters folder chosen in the dialog is kept in QUELVCAL.ADD, every
// frame loaded from then on is calibrated with the masters that fit it and the status window
// names them; a frame no master fits is not loaded, and the box says why.
#include <filesystem>
#include <vector>

#include "app/shell/menue.h"
#include "app/shell/quelvara_run.h"
#include "app/shell/status_win.h"
#include "calibration/calibration_settings.h"
#include "calibration/master_fits.h"
#include "core/last_state.h"
#include "images/camera_images.h"
#include "images/display/frame_loading.h"
#include "images/readers/fits_fixtures.h"
#include "shell_fixture.h"

namespace qv {
namespace {

class CalibrationCommandTest : public ShellTest {
 protected:
  CalibrationCommandTest() {
    LastState.Init();
    UseFitsCamera();
    std::filesystem::create_directories(dir.path() + "masters");
    // A light of 60 s: 1500 counts, a hot pixel at (5, 4).
    std::vector<long long> raw(20 * 10, 1500 - 32768);
    raw[3 * 20 + 4] = 9000 - 32768;
    testing::WriteFitsWithCfitsio(InitData.CCDPath + "LIGHT.FIT", 16, {20, 10}, raw,
                                  {{"BZERO", "32768"}, {"EXPTIME", "60."}, {"IMAGETYP", "'Light Frame'"}});
    testing::WriteFitsWithCfitsio(InitData.CCDPath + "WIDE.FIT", 16, {24, 10}, std::vector<long long>(240, 1500 - 32768),
                                  {{"BZERO", "32768"}, {"EXPTIME", "60."}});
    MasterFrame dark;
    dark.facts.kind = FrameKind::kDark;
    dark.facts.cols = 20;
    dark.facts.rows = 10;
    dark.facts.exposure_s = 60;
    dark.count = 9;
    dark.combination = "median";
    dark.frame = FilledFrame(20, 10, 1100);
    dark.frame.pixels[3 * 20 + 4] = 8600;
    std::string error;
    EXPECT_TRUE(WriteMasterFits(dir.path() + "masters/dark_60s.fit", dark, error)) << error;
  }
};

TEST_F(CalibrationCommandTest, FramesLoadedAreCalibratedWithTheChosenMasters) {
  Key(AltLetterKey('O'));
  Key(CharacterKey('a'));
  Later([&] { EXPECT_TRUE(Shows("Calibration")) << Screen(); });
  Type(dir.path() + "masters\r");
  Later([&] {
    EXPECT_NE(ReadWholeFile(kCalibrationSettingsFileName).value_or("").find("Masters=" + dir.path() + "masters"),
              std::string::npos);
    Load(*Image, InitData.CCDPath + "LIGHT.FIT");
    ASSERT_TRUE(Image->Valid);
    // 1500 - 1100 everywhere; the hot pixel corrected from its neighbours.
    EXPECT_EQ(Image->GetPixel(1, 1), 400);
    EXPECT_EQ(Image->GetPixel(5, 4), 400);
    EXPECT_NE(Main->StatWin->messageText().find("Calibrated: dark_60s.fit"), std::string::npos)
        << Main->StatWin->messageText();
    Load(*Image, InitData.CCDPath + "WIDE.FIT");
    EXPECT_FALSE(Image->Valid);
  });
  Later([&] { EXPECT_TRUE(Shows("WIDE.FIT")) << Screen(); });
  Key(CharacterKey('\r'));
  Key(AltLetterKey('X'));
  RunQuelvara({});
}

}  // namespace
}  // namespace qv

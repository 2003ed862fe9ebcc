// Options > Settings: the limits' ranges, the zoom items, the graphics modes with and without
// /NOSVGA, and what DoSettings does after the dialog whatever its answer.
#include "app/shell/command_rules.h"
#include "core/road_state.h"
#include "graphics/graph_app.h"
#include "images/camera_images.h"
#include "options/settings_dialog.h"
#include "options_fixture.h"

namespace qv {
namespace {

class SettingsTest : public OptionsTest {
 protected:
  SettingsTest() { GraphAppInit(SVGA16, GraphModeFor(0, false)); }
  ~SettingsTest() override { GraphAppDone(); }

  // Whether the radio item or check box `item` is shown marked.
  void ExpectMarked(const std::string& item, bool marked) {
    Later([this, item, marked] {
      const int row = RowOf(item);
      ASSERT_GE(row, 0) << item << "\n" << Screen();
      const bool shown = Row(row).find("(•) " + item) != std::string::npos ||
                         Row(row).find("[X] " + item) != std::string::npos;
      EXPECT_EQ(shown, marked) << Row(row);
    });
  }
};

TEST_F(SettingsTest, TheDefaultZoomShowsLowAndOkStoresThree) {
  ASSERT_EQ(InitData.Zoom, 5);
  ExpectMarked("Low     (3x)", true);
  ExpectMarked("Medium  (7x)", false);
  Ok();
  Settings(InitData, false);
  EXPECT_EQ(InitData.Zoom, 3);
}

TEST_F(SettingsTest, ZoomItems) {
  const int zooms[][2] = {{3, 0}, {5, 0}, {6, 0}, {7, 1}, {10, 1}, {11, 2}, {14, 2}, {15, -1}, {2, -1}, {0, -1}};
  for (const auto& z : zooms) EXPECT_EQ(ZoomItem(z[0]), z[1]) << z[0];
  EXPECT_EQ(ZoomOfItem(1), 7);
}

TEST_F(SettingsTest, AZoomWithoutItemStaysOnOk) {
  InitData.Zoom = 2;
  ExpectMarked("Low     (3x)", false);
  Ok();
  Settings(InitData, false);
  EXPECT_EQ(InitData.Zoom, 2);
}

TEST_F(SettingsTest, PositionLimitPointThreeIsAcceptedAndPointTwoNineRefused) {
  Fill("0.29");
  Ok();
  ExpectBox("Value not in the Range 0.3 to 10.0.");
  Key(CharacterKey(25));
  Type("0.3");
  Key(CharacterKey('\t'));
  Fill("2.5");
  Fill("-69");
  Ok();
  Settings(InitData, false);
  EXPECT_EQ(InitData.maxPosErr, 0.3f);
  EXPECT_EQ(InitData.maxMagErr, 2.5f);
  EXPECT_EQ(InitData.DeltaT, -69.0f);
}

TEST_F(SettingsTest, TheClustersAreStored) {
  InitData.fillCircles = false;
  InitData.ReWOBack = false;
  InitData.Sound = true;
  Tab(3);
  Key(ExtendedKey(scancode::kDown));  // closed circles
  Tab();
  Key(CharacterKey(' '));  // w/o background
  Tab();
  Key(ExtendedKey(scancode::kDown));  // SVGA 800x600
  Tab();
  Key(ExtendedKey(scancode::kDown));  // medium zoom
  Key(ExtendedKey(scancode::kDown));  // high zoom
  Tab();
  Key(CharacterKey(' '));  // sound off
  Ok();
  Settings(InitData, false);
  EXPECT_TRUE(InitData.fillCircles);
  EXPECT_TRUE(InitData.ReWOBack);
  EXPECT_EQ(InitData.HiRes, 1);
  EXPECT_EQ(InitData.Zoom, 11);
  EXPECT_FALSE(InitData.Sound);
}

TEST_F(SettingsTest, WithNoSvgaTheVgaModeIsPressedAnd800x600CannotBeChosen) {
  InitData.HiRes = 1;
  ExpectMarked("VGA  640x350", true);
  Later([&] { EXPECT_TRUE(Shows("SVGA 800x600")) << Screen(); });
  Ok();
  Settings(InitData, true);
  EXPECT_EQ(InitData.HiRes, 0);

  // Down from VGA skips the disabled item and reaches 1280x1024.
  Tab(5);
  Key(ExtendedKey(scancode::kDown));
  Ok();
  Settings(InitData, true);
  EXPECT_EQ(InitData.HiRes, 2);
}

TEST_F(SettingsTest, DoSettingsChangesTheModeDropsTheStarsAndBinsTheImageAfterCancelToo) {
  InitData.HiRes = 2;
  NewCCD(Image, InitData, false);
  Image->Param.cols = 1500;
  Image->Param.rows = 1000;
  ObjInfo.No = 4;
  Road.chartToRecall = true;
  Cancel();
  DoSettings();
  EXPECT_EQ(CurrentGraphMode(), GraphModeFor(2, false));
  EXPECT_EQ(ObjInfo.No, 0);
  const tui::CommandSet disabled = DisabledCommands(CurrentProgramState());
  EXPECT_TRUE(disabled.Has(cmRecallStars));
  EXPECT_TRUE(disabled.Has(cmMeasurePos));
  EXPECT_EQ(Image->Binning, 2);  // 1500 columns on 1270
  EXPECT_EQ(shell.statuses, std::vector<std::string>{""});
}

TEST_F(SettingsTest, WithNoSvgaDoSettingsLeavesTheGraphicsModeAlone) {
  NoSVGA = true;
  const int mode = CurrentGraphMode();
  Tab(5);
  Key(ExtendedKey(scancode::kDown));  // 1280x1024
  Ok();
  DoSettings();
  EXPECT_EQ(InitData.HiRes, 2);
  EXPECT_EQ(CurrentGraphMode(), mode);
}

}  // namespace
}  // namespace qv

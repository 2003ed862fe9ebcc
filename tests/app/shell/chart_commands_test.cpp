// The chart commands in the shell: the catalogue command from the Options menu, and the
// command states after a chart.
#include "app/shell/command_rules.h"

#include "app/shell/commands.h"
#include "app/shell/quelvara_run.h"
#include "core/road_state.h"
#include "core/settings.h"
#include "images/camera_images.h"
#include "reduction/objects_info.h"
#include "shell_fixture.h"

namespace qv {
namespace {

class ShellChartTest : public ShellTest {
 protected:
  ShellChartTest() { WriteSettings(); }
};

TEST_F(ShellChartTest, TheCatalogueCommandReportsTheChoiceInTheStatusWindow) {
  Key(AltLetterKey('O'));
  Key(CharacterKey('t'));
  Later([&] { EXPECT_TRUE(Shows("Star Catalog")) << Screen(); });
  Key(AltLetterKey('T'));
  Key(CharacterKey('\r'));
  Later([&] {
    EXPECT_TRUE(Shows("Using Tycho Catalogue.")) << Screen();
    EXPECT_EQ(InitData.StarCatalog, "*TYC*");
    EXPECT_FLOAT_EQ(InitData.Mag, 12.0f);
  });
  Key(AltLetterKey('X'));
  RunQuelvara({});
}

// The command states a chart leaves, by the rules of the shell.
class AfterChartTest : public ShellTest {
 protected:
  ~AfterChartTest() override { Road = RoadState{}; }
  void ApplyRules() { ApplyCommandStates(CurrentProgramState()); }
  tui::RecordingApp app;
};

TEST_F(AfterChartTest, ThreeStarsWithAnImageEnableMeasuring) {
  Image = std::make_unique<ImageType>();
  Image->Valid = true;
  tui::EnableCommands({cmRemeasure});
  ObjInfo.No = 3;
  Road.chartToRecall = true;   // the chart had stars
  Road.starsMeasured = false;  // and changed the table
  ApplyRules();
  EXPECT_TRUE(tui::CommandEnabled(cmMeasurePos));
  EXPECT_TRUE(tui::CommandEnabled(cmMeasurePosMag));
  EXPECT_TRUE(tui::CommandEnabled(cmRecallStars));
  EXPECT_FALSE(tui::CommandEnabled(cmRemeasure));
}

TEST_F(AfterChartTest, TwoStarsOrNoImageLeaveMeasuringDisabled) {
  tui::EnableCommands({cmMeasurePos, cmMeasurePosMag, cmRemeasure});
  ObjInfo.No = 5;  // but no image
  Road.chartToRecall = true;
  Road.starsMeasured = true;  // the table did not change
  ApplyRules();
  EXPECT_FALSE(tui::CommandEnabled(cmMeasurePos));
  EXPECT_TRUE(tui::CommandEnabled(cmRecallStars));

  Image = std::make_unique<ImageType>();
  Image->Valid = true;
  ApplyRules();
  EXPECT_TRUE(tui::CommandEnabled(cmRemeasure));  // the table did not change

  ObjInfo.No = 2;
  Road.starsMeasured = false;
  ApplyRules();
  EXPECT_FALSE(tui::CommandEnabled(cmMeasurePosMag));

  ObjInfo.No = 0;
  Road.chartToRecall = false;
  ApplyRules();
  EXPECT_FALSE(tui::CommandEnabled(cmRecallStars));
}

}  // namespace
}  // namespace qv

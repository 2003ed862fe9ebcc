// The chart commands in the shell: the catalogue command from the Options menu, and the
// command states after a chart.
#include "app/shell/shell_chart_commands.h"

#include "app/shell/commands.h"
#include "app/shell/quelvara_run.h"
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

class AfterChartTest : public ShellTest {
 protected:
  tui::RecordingApp app;
  ShellChartCommandHost host;
};

TEST_F(AfterChartTest, ThreeStarsWithAnImageEnableMeasuringWithAWarning) {
  Image = std::make_unique<ImageType>();
  Image->Valid = true;
  tui::EnableCommands({cmRemeasure});
  ObjInfo.No = 3;
  ExpectBox("If at all possible, use more stars.");
  host.AfterChart(true, true);
  EXPECT_TRUE(tui::CommandEnabled(cmMeasurePos));
  EXPECT_TRUE(tui::CommandEnabled(cmMeasurePosMag));
  EXPECT_TRUE(tui::CommandEnabled(cmRecallStars));
  EXPECT_FALSE(tui::CommandEnabled(cmRemeasure));
}

TEST_F(AfterChartTest, TwoStarsOrNoImageLeaveMeasuringDisabled) {
  tui::EnableCommands({cmMeasurePos, cmMeasurePosMag, cmRemeasure});
  ObjInfo.No = 5;  // but no image
  host.AfterChart(false, false);
  EXPECT_FALSE(tui::CommandEnabled(cmMeasurePos));
  EXPECT_TRUE(tui::CommandEnabled(cmRemeasure));  // the table did not change
  EXPECT_TRUE(tui::CommandEnabled(cmRecallStars));

  Image = std::make_unique<ImageType>();
  Image->Valid = true;
  ObjInfo.No = 2;
  host.AfterChart(true, false);
  EXPECT_FALSE(tui::CommandEnabled(cmMeasurePosMag));

  tui::DisableCommands({cmRecallStars});
  ObjInfo.No = 0;
  host.AfterChart(true, false);
  EXPECT_FALSE(tui::CommandEnabled(cmRecallStars));
}

}  // namespace
}  // namespace qv

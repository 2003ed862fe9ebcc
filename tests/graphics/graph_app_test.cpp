// Entering and leaving the graphics screen, the modes, and the extent the binning uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics_screen_fixture.h"
#include "graphics/graph_app.h"
#include "images/display/image_display.h"
#include "images/test_image.h"

namespace qv::testing {
namespace {

using GraphAppTest = GraphicsScreenTest;

TEST_F(GraphAppTest, StartEntersTheModeSuspendingTheDesktopAndStopBringsItBack) {
  std::vector<std::string> calls;
  SetDesktopHooks({[&] { calls.push_back("suspend"); }, [&] { calls.push_back("resume"); }});
  ASSERT_TRUE(GraphicsStart());
  EXPECT_TRUE(GraphicsActive());
  EXPECT_TRUE(screen_.InGraphicsMode());
  EXPECT_EQ(screen_.width(), 640);
  EXPECT_FALSE(screen_.mouseVisible());
  // A second start changes nothing.
  ASSERT_TRUE(GraphicsStart());
  EXPECT_EQ(calls, (std::vector<std::string>{"suspend"}));
  GraphicsStop();
  EXPECT_FALSE(GraphicsActive());
  EXPECT_FALSE(screen_.InGraphicsMode());
  EXPECT_EQ(calls, (std::vector<std::string>{"suspend", "resume"}));
  // Stopping again does not resume a desktop that is not suspended.
  GraphicsStop();
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(GraphAppTest, AModeTheDriverLacksFailsTheStartAndRestoresTheDesktop) {
  std::vector<std::string> calls;
  SetDesktopHooks({[&] { calls.push_back("suspend"); }, [&] { calls.push_back("resume"); }});
  ASSERT_TRUE(GraphAppInit(VGA, graph::kSvgaMode800x600));
  EXPECT_FALSE(GraphicsStart());
  EXPECT_FALSE(GraphicsActive());
  EXPECT_FALSE(screen_.InGraphicsMode());
  EXPECT_EQ(calls, (std::vector<std::string>{"suspend", "resume"}));
}

TEST_F(GraphAppTest, OnlyTheKnownDriverNumbersRegister) {
  EXPECT_TRUE(GraphAppInit(EGA, graph::kVgaMode));
  EXPECT_TRUE(GraphAppInit(VGA, graph::kVgaMode));
  EXPECT_FALSE(GraphAppInit(5, graph::kVgaMode));
  EXPECT_EQ(CurrentGraphDriver(), VGA);  // the refused number changed nothing
  GraphAppDone();
  EXPECT_FALSE(GraphicsStart());  // no driver at all
}

// Each way the program can be set up: /NOSVGA and the three HiRes settings. The mode switch
// updates GraphExtent, and the binning of a 2048 x 2048 frame follows it: the smallest B with
// 2048 <= (maxX - 10) B and 2048 <= (maxY - 75) B.
TEST_F(GraphAppTest, EachModeSetsTheExtentAndTheBinningFollows) {
  struct Case {
    bool noSVGA;
    std::uint8_t hiRes;
    int width, height;
    int binning;
  };
  const Case cases[] = {
      {true, 2, 640, 350, 8},     // /NOSVGA ignores HiRes: 629 x 274 -> 4, 8
      {false, 0, 640, 350, 8},
      {false, 1, 800, 600, 4},    // 789 x 524 -> 3, 4
      {false, 2, 1280, 1024, 3},  // 1269 x 948 -> 2, 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    GraphExtent = {};
    ASSERT_TRUE(GraphAppInit(GraphDriverFor(c.noSVGA), GraphModeFor(c.hiRes, c.noSVGA)));
    EXPECT_EQ(GraphExtent, (ScreenExtent{c.width - 1, c.height - 1}));
    GraphExtent = {};
    ASSERT_TRUE(GraphicsStart());
    EXPECT_EQ(screen_.width(), c.width);
    EXPECT_EQ(screen_.height(), c.height);
    EXPECT_EQ(screen_.geometry().pages, c.noSVGA ? 2 : 4);
    EXPECT_EQ(GraphExtent, (ScreenExtent{c.width - 1, c.height - 1}));
    TestImage image(2048, 2048);
    SetBinning(image);
    EXPECT_EQ(image.Binning, c.binning);
    GraphicsStop();
  }
}

TEST_F(GraphAppTest, ChangeGraphModeOnTheDesktopTakesTheNewExtentAtOnce) {
  ChangeGraphMode(GraphModeFor(1, false));
  EXPECT_EQ(GraphExtent, (ScreenExtent{799, 599}));
  EXPECT_FALSE(screen_.InGraphicsMode());
  ASSERT_TRUE(GraphicsStart());
  EXPECT_EQ(screen_.width(), 800);
}

TEST_F(GraphAppTest, ChangeGraphModeDuringAPictureWaitsForTheNextOne) {
  ASSERT_TRUE(GraphicsStart());
  ChangeGraphMode(graph::kSvgaMode1280x1024);
  EXPECT_EQ(GraphExtent, (ScreenExtent{639, 349}));  // the picture shown is still 640 x 350
  GraphicsStop();
  ASSERT_TRUE(GraphicsStart());
  EXPECT_EQ(GraphExtent, (ScreenExtent{1279, 1023}));
}

TEST_F(GraphAppTest, OutTxtXYWritesTheStrokedFontTwoPixelsHigher) {
  ASSERT_TRUE(GraphicsStart());
  graph::SetTextJustify(graph::HorizontalJustify::kLeft, graph::VerticalJustify::kBottom);
  OutTxtXY(100, 100, "I");
  // The capital I of the stroked font at size 4 stands on the baseline y - 2 = 98, 8 pixels tall.
  int lowest = -1, highest = 1000;
  for (int y = 0; y < 350; ++y)
    for (int x = 90; x < 120; ++x)
      if (At(x, y) != 0) {
        lowest = std::max(lowest, y);
        highest = std::min(highest, y);
      }
  EXPECT_EQ(lowest, 98);
  EXPECT_EQ(highest, 90);
}

}  // namespace
}  // namespace qv::testing

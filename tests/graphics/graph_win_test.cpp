// The graphics toolkit: frames, boxes that put back what they covered, buttons, the mouse
// routines and the palette.
#include <gtest/gtest.h>

#include "graphics_screen_fixture.h"
#include "graphics/graph_input.h"
#include "graphics/graph_win.h"
#include "core/memory_budget.h"
#include "graphics/svga_palette.h"
#include "platform/base/program_end.h"
#include "platform/screen/keys.h"

namespace qv::testing {
namespace {

class GraphWinTest : public GraphicsScreenTest {
 protected:
  GraphWinTest() { EXPECT_TRUE(GraphicsStart()); }

  // A page full of different colours, so that anything not put back shows.
  void Pattern() {
    for (int y = 0; y <= graph::MaxY(); ++y)
      for (int x = 0; x <= graph::MaxX(); ++x) graph::PutPixel(x, y, (x * 7 + y * 3) % 16);
  }
};

TEST_F(GraphWinTest, DrawFrameClearsTheAreaAndDrawsTheLinesAndTitleAboveIt) {
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide);
    Pattern();
    // Nothing lit above the frame but the title.
    graph::SetFillStyle(graph::FillStyle::kSolid, 0);
    graph::Bar(0, 0, 639, 96);
    screen_.ShowMouse();
    graph::SetColour(4);
    graph::SetFillStyle(graph::FillStyle::kSolid, 5);
    DrawFrame(100, 100, 200, 150, wide, "Title");
    for (int y = 100; y <= 150; ++y)
      for (int x = 100; x <= 200; ++x) ASSERT_EQ(At(x, y), 0) << x << ", " << y;
    EXPECT_EQ(At(99, 99), 15);
    EXPECT_EQ(At(201, 151), 15);
    EXPECT_EQ(At(150, 99), 15);
    EXPECT_EQ(At(97, 97) == 15, wide);
    EXPECT_EQ(At(203, 153) == 15, wide);
    // The title: bottom at 100 - n - 5 less the 2 of OutTxtXY, centred on column 150.
    const int bottom = 100 - (wide ? 3 : 1) - 5 - 2;
    int lowest = -1, left = 1000, right = -1;
    for (int y = 60; y < 96; ++y)
      for (int x = 100; x <= 200; ++x)
        if (At(x, y) == 15) {
          lowest = std::max(lowest, y);
          left = std::min(left, x);
          right = std::max(right, x);
        }
    EXPECT_EQ(lowest, bottom);
    EXPECT_NEAR((left + right) / 2.0, 150, 3);
    EXPECT_TRUE(screen_.mouseVisible());
    EXPECT_EQ(graph::GetColour(), 4);
    EXPECT_EQ(graph::GetFillColour(), 5);
  }
}

TEST_F(GraphWinTest, GraphBoxDrawsItsBordersAndPutsBackExactlyWhatItCovered) {
  Pattern();
  const std::vector<std::uint8_t> before = Page();
  GraphBoxBuffer buffer;
  OpenGraphBox(300, 200, 400, 260, 8, buffer);
  ASSERT_TRUE(buffer);
  EXPECT_EQ(At(300, 200), 15);  // outer line
  EXPECT_EQ(At(400, 230), 15);
  EXPECT_EQ(At(301, 201), 0);   // inset by 1
  EXPECT_EQ(At(350, 259), 0);
  EXPECT_EQ(At(302, 202), 15);  // inset by 2
  EXPECT_EQ(At(398, 258), 15);
  EXPECT_EQ(At(303, 203), 8);   // inside
  EXPECT_EQ(At(397, 257), 8);
  EXPECT_EQ(At(299, 200), before[200 * 640 + 299]);  // nothing outside touched
  CloseGraphBox(buffer, 300, 200, 400, 260);
  EXPECT_FALSE(buffer);
  EXPECT_EQ(Page(), before);
}

TEST_F(GraphWinTest, GraphBoxWithoutMemoryEndsTheProgramOnTheTextScreen) {
  const FreeMemoryProbe previous = SetFreeMemoryProbe([]() -> std::uint64_t { return 1000; });
  GraphBoxBuffer buffer;
  try {
    OpenGraphBox(0, 0, 100, 100, 8, buffer);  // 101 x 101 pixels do not fit into 1000 bytes
    ADD_FAILURE() << "the program did not end";
  } catch (const ProgramEnd& end) {
    EXPECT_STREQ(end.what(), "Not enough memory.");
    EXPECT_EQ(end.exitCode(), 0);
  }
  SetFreeMemoryProbe(previous);
  EXPECT_FALSE(GraphicsActive());
  EXPECT_FALSE(screen_.InGraphicsMode());
}

TEST_F(GraphWinTest, ButtonIsDrawnAndPressedOnItsRectangleEdgesIncluded) {
  GraphButtonType button;
  button.Init(100, 50, 160, 62, 15, 0, "Close", 0);
  EXPECT_EQ(At(100, 50), 0);   // frame
  EXPECT_EQ(At(101, 51), 15);  // fill
  // Some of the caption in colour 0 about the middle row 57.
  int caption = 0;
  for (int x = 102; x < 159; ++x)
    for (int y = 52; y < 61; ++y) caption += At(x, y) == 0;
  EXPECT_GT(caption, 10);
  EXPECT_TRUE(button.Pressed(100, 50));
  EXPECT_TRUE(button.Pressed(160, 62));
  EXPECT_FALSE(button.Pressed(99, 55));
  EXPECT_FALSE(button.Pressed(130, 63));
}

TEST_F(GraphWinTest, ButtonAnswersAClickOnItOrAnyKey) {
  GraphButtonType button;
  button.Init(100, 50, 160, 62, 15, 0, "Close", 0);
  screen_.QueueClick(10, 10);     // beside the button: ignored
  screen_.QueueClick(120, 55, kRightButton);  // the wrong button: ignored
  screen_.QueueClick(120, 55);
  EXPECT_TRUE(WaitForButtonOrKey(button));
  screen_.QueueKey(CharacterKey('x'));
  EXPECT_FALSE(WaitForButtonOrKey(button));
  EXPECT_FALSE(screen_.KeyPressed());  // the key was used up
}

TEST_F(GraphWinTest, MouseRoutinesMoveConfineAndReadThePointer) {
  SetMouseWin(100, 200, 300, 250);
  int x = 0, y = 0;
  MouseWhereXY(x, y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 225);
  MoveMouse(500, 10);  // kept inside the limits
  MouseWhereXY(x, y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 200);
  EXPECT_FALSE(screen_.mouseVisible());  // hidden after the mode switch, and still so
  screen_.ShowMouse();
  MoveMouse(150, 220);
  EXPECT_TRUE(screen_.mouseVisible());
}

TEST_F(GraphWinTest, VgaPaletteGoesToTheDacAndShowsOnTheScreen) {
  DacPalette16 palette = GreyPalette();
  palette[0] = {0, 0, 63};
  palette[15] = {63, 32, 0};
  SetVGAPalette16(palette);
  EXPECT_EQ(screen_.dacEntry(0), (DacColour{0, 0, 63}));
  EXPECT_EQ(screen_.dacEntry(7), (DacColour{28, 28, 28}));
  EXPECT_EQ(screen_.dacEntry(15), (DacColour{63, 32, 0}));
  EXPECT_EQ(screen_.ShownColour(0), (RgbColour{0, 0, 255}));
  EXPECT_EQ(screen_.ShownColour(15), DacToRgb({63, 32, 0}));
}

TEST_F(GraphWinTest, EscPressedReadsOnlyAWaitingKey) {
  EXPECT_FALSE(EscPressed());  // nothing waiting: no wait either
  screen_.QueueKey(CharacterKey('q'));
  screen_.QueueKey(CharacterKey(27));
  EXPECT_FALSE(EscPressed());
  EXPECT_TRUE(EscPressed());
}

}  // namespace
}  // namespace qv::testing

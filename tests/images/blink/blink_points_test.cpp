// Marking the reference points and reading out positions, with the binning of a large frame:
// a click marks the pixel block's far corner, the read-out its near one.
#include <vector>

#include "blink_fixture.h"
#include "graphics/graph_input.h"
#include "graphics/graph_win.h"
#include "images/blink/blink_input.h"
#include "platform/graph/graph.h"

namespace qv::testing {
namespace {

class BlinkPointsTest : public BlinkTest {
 protected:
  // A 400 x 400 frame: binning 2 on the 640 x 350 screen, top left pixel at (X, Y).
  void BinnedFrameOnScreen() {
    AddFrame("BIG.FIT", {400, 400, 100, {}});
    LoadFirst("BIG.FIT");
    ASSERT_EQ(Image->Binning, 2);
    StartDriver();
    ASSERT_TRUE(GraphicsStart());
  }
  // Whether the text of the position box at (bx, by) reads exactly these two lines: the
  // text area is filled with the box colour, the lines drawn as the read-out draws them, and
  // the result compared with what was there.
  bool BoxShows(int bx, int by, const std::string& upper, const std::string& lower) {
    std::vector<int> before;
    for (int y = by + 6; y <= by + 38; ++y)
      for (int x = bx + 6; x <= bx + 87; ++x) before.push_back(screen.Pixel(0, x, y));
    KeepColours kept;
    graph::SetFillStyle(graph::FillStyle::kSolid, BoxColor);
    graph::Bar(bx + 6, by + 6, bx + 87, by + 38);
    graph::SetColour(0);
    graph::SetTextJustify(graph::HorizontalJustify::kLeft, graph::VerticalJustify::kCentre);
    OutTxtXY(bx + 5, by + 17, upper);
    OutTxtXY(bx + 5, by + 30, lower);
    std::size_t i = 0;
    for (int y = by + 6; y <= by + 38; ++y)
      for (int x = bx + 6; x <= bx + 87; ++x)
        if (screen.Pixel(0, x, y) != before[i++]) return false;
    return true;
  }

  const int X = 639 / 2 - 400 / 4;
  const int Y = 349 / 2 - 400 / 4;
};

TEST_F(BlinkPointsTest, AClickTenColumnsIntoABinnedFrameMarksTwentyTwo) {
  BinnedFrameOnScreen();
  struct Case {
    const char* what;
    std::vector<KeyEvent> keys;  // after the pointer was put at (X + 10, Y + 10)
    bool click;
    bool marked;
    PixelPoint expected;
  };
  const Case cases[] = {
      {"click", {}, true, true, {22, 22}},
      {"Enter where the pointer stands", {CharacterKey('\r')}, false, true, {22, 22}},
      {"arrows move one screen pixel",
       {ExtendedKey(scancode::kRight), ExtendedKey(scancode::kRight), ExtendedKey(scancode::kUp), CharacterKey('\r')},
       false, true, {26, 20}},
      {"Esc refuses", {CharacterKey(27)}, false, false, {7, 7}},
      {"Alt+F3 refuses", {ExtendedKey(scancode::kAltF1 + 2)}, false, false, {7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.beeps.clear();
    SetMouseWin(X, Y, X + 200, Y + 200);
    MoveMouse(X + 10, Y + 10);
    if (c.click) screen.QueueClick(X + 10, Y + 10);
    for (const KeyEvent& key : c.keys) screen.QueueKey(key);
    PixelPoint point{7, 7};
    EXPECT_EQ(SelectPoint({X, Y}, point), c.marked);
    EXPECT_EQ(point, c.expected);
    EXPECT_EQ(ui.beeps, (c.marked ? std::vector<std::pair<int, int>>{{200, 100}} : std::vector<std::pair<int, int>>{}));
  }
}

TEST_F(BlinkPointsTest, NoBeepForAMarkWithTheSoundOff) {
  BinnedFrameOnScreen();
  InitData.Sound = false;
  screen.QueueClick(X + 10, Y + 10);
  PixelPoint point;
  EXPECT_TRUE(SelectPoint({X, Y}, point));
  EXPECT_TRUE(ui.beeps.empty());
}

TEST_F(BlinkPointsTest, TheReadOutOfTheSameClickShowsTwentyOne) {
  BinnedFrameOnScreen();
  CommonArea area(GraphExtent);
  area.Include({X, Y}, 400, 400, 2);
  screen.QueueClick(X + 10, Y + 10);
  screen.QueueUntilWait();
  screen.QueueAction([&] {
    EXPECT_TRUE(BoxShows(X + 10, Y + 10, "  x: 0021", "  y: 0021"));
    EXPECT_FALSE(BoxShows(X + 10, Y + 10, "  x: 0022", "  y: 0022"));
  });
  screen.QueueKey(CharacterKey('q'));  // closes the box
  KeyWhenWaiting(CharacterKey('7'));   // ends the read-out and is handed back
  const KeyEvent key = PositionReadout({X, Y}, 400, 400, area, 2);
  EXPECT_EQ(key.character, '7');
  // The box put back what it covered.
  EXPECT_EQ(screen.Pixel(0, X + 50, Y + 40), screen.Pixel(0, X + 150, Y + 40));
  EXPECT_TRUE(ui.beeps.empty());
}

TEST_F(BlinkPointsTest, TheReadOutBeepsForAClickMoreThanAPixelOffTheFrame) {
  BinnedFrameOnScreen();
  // The frame 20 pixels left of the area the mouse is confined to.
  CommonArea area(GraphExtent);
  area.Include({X, Y}, 400, 400, 2);
  screen.QueueClick(X + 202, Y + 10);
  KeyWhenWaiting(CharacterKey(' '));
  InitData.Sound = false;  // the warning beeps whatever the setting says
  PositionReadout({X - 20, Y}, 400, 400, area, 2);
  EXPECT_EQ(ui.beeps, (std::vector<std::pair<int, int>>{{1000, 100}}));
}

}  // namespace
}  // namespace qv::testing

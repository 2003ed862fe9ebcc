// The catalogue prompts on the graphics screen: the missing-file box answered with Enter or
// Esc, the column error box, the Esc poll, and the desktop half while no picture is up.
#include <gtest/gtest.h>

#include "catalogues/chart/graphics_catalogue_ui.h"
#include "graphics/graph_win.h"
#include "graphics/graphics_screen_fixture.h"
#include "platform/screen/keys.h"
#include "catalogues/scripted_catalogue_ui.h"

namespace qv::testing {
namespace {

class GraphicsCatalogueUiTest : public GraphicsScreenTest {
 protected:
  GraphicsCatalogueUiTest() : installed_(ui_) {}

  // Starts a picture with a pattern on it and the drawing colour 6.
  void StartPicture() {
    ASSERT_TRUE(GraphicsStart());
    for (int y = 0; y <= graph::MaxY(); ++y)
      for (int x = 0; x <= graph::MaxX(); ++x) graph::PutPixel(x, y, (x + y) % 16);
    graph::SetColour(6);
  }
  // Looks at the screen while the prompt waits for its first key.
  void LookWhileWaiting() {
    screen_.QueueAction([this] { shownWhileWaiting_ = Page(); });
  }
  int Shown(int x, int y) const { return shownWhileWaiting_.at(static_cast<std::size_t>(y) * 640 + x); }
  // How far the box about (x, y) reached to each side: the interior (BoxColor) on row
  // y - 25, above the text, ends 2 pixels inside the outer line.
  int Reach(int x, int y) const {
    int left = x;
    while (Shown(left - 1, y - 25) == BoxColor) --left;
    return x - (left - 3);
  }
  // Box outlines at the reach, and nothing outside the box changed: no text sticks out.
  void ExpectBox(const std::vector<std::uint8_t>& before, int x, int y, int reach) {
    EXPECT_EQ(Shown(x - reach, y - 30), 15);
    EXPECT_EQ(Shown(x + reach, y + 30), 15);
    EXPECT_EQ(Shown(x - reach + 1, y), 0);
    for (int sy = 0; sy < 350; ++sy)
      for (int sx = 0; sx < 640; ++sx) {
        if (sx >= x - reach && sx <= x + reach && sy >= y - 30 && sy <= y + 30) continue;
        ASSERT_EQ(Shown(sx, sy), before[static_cast<std::size_t>(sy) * 640 + sx]) << sx << ", " << sy;
      }
  }

  ScriptedCatalogueUi desktop_;
  GraphicsCatalogueUi ui_{desktop_};
  ScopedCatalogueUi installed_;
  std::vector<std::uint8_t> shownWhileWaiting_;
};

TEST_F(GraphicsCatalogueUiTest, MissingFileBoxRetriesOnEnterAndPutsBackTheChart) {
  StartPicture();
  const std::vector<std::uint8_t> before = Page();
  LookWhileWaiting();
  screen_.QueueKey(CharacterKey('x'));  // not an answer
  screen_.QueueKey(CharacterKey('\r'));
  const std::string name = "/media/cdrom0/GSC/N0000/0001.GSC";
  EXPECT_FALSE(FileNotFound(name, 320, 175));
  // The box: line 1 is "File " + name + " not found." (48 characters), so it reaches at
  // least 3 * 48 + 10 = 154 pixels to each side (more when the text needs it), and 30 up
  // and down.
  ASSERT_FALSE(shownWhileWaiting_.empty());
  const int reach = Reach(320, 175);
  EXPECT_GE(reach, 154);
  ExpectBox(before, 320, 175, reach);
  // Text in colour 0 on each of the three rows.
  for (const int row : {160, 175, 190}) {
    int dark = 0;
    for (int x = 320 - reach + 3; x < 320 + reach - 3; ++x)
      for (int y = row - 6; y <= row + 4; ++y) dark += Shown(x, y) == 0;
    EXPECT_GT(dark, 20) << row;
  }
  EXPECT_EQ(Page(), before);
  EXPECT_EQ(graph::GetColour(), 6);
  EXPECT_TRUE(desktop_.prompts.empty());
  EXPECT_TRUE(screen_.ScriptUsedUp());
}

TEST_F(GraphicsCatalogueUiTest, MissingFileBoxSkipsOnEsc) {
  StartPicture();
  const std::vector<std::uint8_t> before = Page();
  LookWhileWaiting();
  screen_.QueueKey(CharacterKey(27));
  EXPECT_TRUE(FileNotFound("USNO/ZONE0000.CAT", 300, 100));
  ASSERT_FALSE(shownWhileWaiting_.empty());
  const int reach = Reach(300, 100);
  EXPECT_GE(reach, 3 * 33 + 10);
  ExpectBox(before, 300, 100, reach);
  EXPECT_EQ(Page(), before);
}

TEST_F(GraphicsCatalogueUiTest, ColumnErrorBoxWaitsForAnyKey) {
  StartPicture();
  const std::vector<std::uint8_t> before = Page();
  LookWhileWaiting();
  screen_.QueueKey(CharacterKey('z'));
  ui_.ReportColumnError("GSC 1234 567    ", 17, 320, 100);
  // "Data for GSC 1234 567     !" is 27 characters, "Error in column 17 reading" 26:
  // the box reaches 4 * 27 + 10 = 118 pixels to each side, room enough for the text.
  ASSERT_FALSE(shownWhileWaiting_.empty());
  EXPECT_EQ(Reach(320, 100), 118);
  ExpectBox(before, 320, 100, 118);
  EXPECT_EQ(Page(), before);
  EXPECT_TRUE(screen_.ScriptUsedUp());
}

TEST_F(GraphicsCatalogueUiTest, DamagedFileBoxWaitsForAnyKey) {
  StartPicture();
  const std::vector<std::uint8_t> before = Page();
  LookWhileWaiting();
  screen_.QueueKey(CharacterKey('z'));
  ui_.ReportDamagedFile("u4b/z123", "it does not match the index.", 320, 100);
  // "it does not match the index." is 28 characters, "File u4b/z123 is damaged:" 25: the
  // box reaches 4 * 28 + 10 = 122 pixels to each side.
  ASSERT_FALSE(shownWhileWaiting_.empty());
  EXPECT_EQ(Reach(320, 100), 122);
  ExpectBox(before, 320, 100, 122);
  EXPECT_EQ(Page(), before);
  EXPECT_TRUE(screen_.ScriptUsedUp());
}

TEST_F(GraphicsCatalogueUiTest, OnTheDesktopTheTextHalfAnswers) {
  desktop_.skipAnswers = {false};
  EXPECT_FALSE(FileNotFound("GSC/N0000/0001.GSC", 1, 2));
  ASSERT_EQ(desktop_.prompts.size(), 1u);
  EXPECT_EQ(desktop_.prompts[0].name, "GSC/N0000/0001.GSC");
  ui_.ReportColumnError("X", 3, 4, 5);
  EXPECT_EQ(desktop_.columnErrors.size(), 1u);
  ui_.ReportDamagedFile("u4i/u4index.unf", "it is too short.", 4, 5);
  ASSERT_EQ(desktop_.damagedFiles.size(), 1u);
  EXPECT_EQ(desktop_.damagedFiles[0].reason, "it is too short.");
  EXPECT_FALSE(screen_.InGraphicsMode());
}

}  // namespace
}  // namespace qv::testing

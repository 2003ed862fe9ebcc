// The measuring screen as the observer first sees it, in each graphics mode: the panel's text
// stays inside the panel's box, and the frame's title (the object's name) is whole on the
// screen. The pixels are read from the headless screen; a PNG of each mode is kept in the
// build tree (tests/measurement/measuring_screen_shots) for a look.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/graph_app.h"
#include "graphics/graph_win.h"
#include "graphics/graphics_screen_fixture.h"
#include "images/display/image_display.h"
#include "images/test_image.h"
#include "measurement/measurement_screen.h"
#include "measurement/measuring_layout.h"
#include "observation/measuring_box.h"

namespace qv {
namespace {

struct ModeCase {
  const char* name;
  int mode;
  int cols, rows;  // the frame
};

// The sample night's 512 x 512 frame fills 800 x 600 to a few pixels, which is where the
// title ran off the top; the small frame leaves room everywhere.
const ModeCase kModes[] = {
    {"640x350", graph::kSvgaMode640x350, 512, 512},   {"800x600", graph::kSvgaMode800x600, 512, 512},
    {"1280x1024", graph::kSvgaMode1280x1024, 512, 512}, {"800x600_small", graph::kSvgaMode800x600, 200, 120},
    {"1280x1024_wide", graph::kSvgaMode1280x1024, 2048, 1024},
};

const std::string kTitle = "Field of (433) Eros";
const std::string kShotDirectory = std::string(QUELVARA_BINARY_DIR) + "/tests/measurement/measuring_screen_shots";

class MeasuringScreenLayoutTest : public testing::GraphicsScreenTest, public ::testing::WithParamInterface<ModeCase> {
 protected:
  using Pixels = std::vector<std::uint8_t>;

  // What the screen shows while the first step waits for the observer; Esc then ends it.
  Pixels FirstStep(testing::TestImage& image) {
    Pixels shown;
    screen_.QueueUntilWait();
    screen_.QueueAction([&] {
      shown = Page();
      std::filesystem::create_directories(kShotDirectory);
      screen_.SavePng(kShotDirectory + "/measuring_screen_" + GetParam().name + ".png");
    });
    screen_.QueueText("\x1b");
    ObjectsInfoType table;
    EXPECT_FALSE(MeasureOnScreen(image, table, MeasuringOptions{}));
    return shown;
  }

  // Lit pixels of `text` written alone as the frame writes its title.
  int LitPixelsOfTitleAlone() {
    EXPECT_TRUE(GraphicsStart());
    graph::SetColour(graph::kMaxColour);
    graph::SetTextJustify(graph::HorizontalJustify::kCentre, graph::VerticalJustify::kBottom);
    OutTxtXY(screen_.width() / 2, screen_.height() / 2, kTitle);
    const int lit = LitCount();
    GraphicsStop();
    return lit;
  }

  int width() const { return screen_.width(); }
  int height() const { return screen_.height(); }
};

TEST_P(MeasuringScreenLayoutTest, PanelTextInsideItsBoxAndTitleWhole) {
  const ModeCase& c = GetParam();
  ASSERT_TRUE(GraphAppInit(SVGA16, c.mode));
  testing::TestImage image(c.cols, c.rows, 1000);
  image.Param.Bkground = 900;
  image.Param.Range = 400;
  image.Param.Note = kTitle;
  SetBinning(image, ExtentOfMode(c.mode == graph::kSvgaMode640x350 ? 0 : c.mode == graph::kSvgaMode800x600 ? 1 : 2,
                                 false));
  const int titleAlone = LitPixelsOfTitleAlone();
  const Pixels shown = FirstStep(image);
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(width()) * height());
  auto lit = [&](int x, int y) { return shown[static_cast<std::size_t>(y) * width() + x] != 0; };

  const int shownCols = c.cols / image.Binning;
  const int shownRows = c.rows / image.Binning;
  const MeasuringLayout layout =
      LayOutMeasuringScreen(width() - 1, height() - 1, shownCols, shownRows, OutTxtWidth(PanelKeysLine(false)));
  // The panel's border, one pixel outside its inner area.
  const int left = layout.panelX - layout.panelHalfWidth - 1;
  const int right = layout.panelX + layout.panelHalfWidth + 1;
  const int top = layout.panelY - layout.panelHalfHeight - 1;
  const int bottom = layout.panelY + layout.panelHalfHeight + 1;
  ASSERT_GE(left, 0);
  ASSERT_LT(right, width());
  ASSERT_LT(bottom, height());
  for (int x = left; x <= right; ++x) ASSERT_TRUE(lit(x, top) && lit(x, bottom)) << "border at x " << x;

  // Below the image's frame there is only the panel: nothing lit outside its border, and
  // the keys line is written inside.
  int outside = 0;
  int inside = 0;
  for (int y = top; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) {
      if (!lit(x, y)) continue;
      if (x < left || x > right || y > bottom) ++outside;
      if (x > left && x < right && y > top && y < bottom) ++inside;
    }
  }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, 0);

  // Above the image's wide frame there is only the title: every one of its pixels is there.
  const int frameTop = layout.frameY + 15 - 3;
  ASSERT_GT(frameTop, 0);
  int title = 0;
  for (int y = 0; y < frameTop - 1; ++y)
    for (int x = 0; x < width(); ++x) title += lit(x, y);
  EXPECT_EQ(title, titleAlone);
}

INSTANTIATE_TEST_SUITE_P(Modes, MeasuringScreenLayoutTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& mode) { return std::string(mode.param.name); });

}  // namespace
}  // namespace qv

#include "measurement/measuring_layout.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct LayoutCase {
  const char* what;
  int maxX, maxY, shownCols, shownRows, widestLine;
  int frameX, frameY, panelY, panelHalfWidth;
};

TEST(MeasuringLayoutTest, FrameAndPanel) {
  const LayoutCase cases[] = {
      // Room everywhere: the image centred as ever, the panel its narrowest.
      {"small frame", 799, 599, 200, 120, 300, 296, 194, 364, 180},
      // The centred frame would start at -2 and its title run off the top.
      {"title kept on screen", 799, 599, 512, 512, 377, 140, 6, 568, 195},
      // No room for both: the panel stays whole, the frame as low as that allows.
      {"panel kept on screen", 799, 599, 512, 524, 377, 140, -2, 572, 195},
      // A line wider than the screen: the panel as wide as the screen allows.
      {"line wider than the screen", 639, 349, 256, 256, 700, 188, 6, 312, 315},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    const MeasuringLayout layout = LayOutMeasuringScreen(c.maxX, c.maxY, c.shownCols, c.shownRows, c.widestLine);
    EXPECT_EQ(layout.frameX, c.frameX);
    EXPECT_EQ(layout.frameY, c.frameY);
    EXPECT_EQ(layout.panelX, c.maxX / 2);
    EXPECT_EQ(layout.panelY, c.panelY);
    EXPECT_EQ(layout.panelHalfWidth, c.panelHalfWidth);
    EXPECT_EQ(layout.panelHalfHeight, 26);
    EXPECT_LE(layout.panelY + layout.panelHalfHeight + 1, c.maxY);
  }
}

}  // namespace
}  // namespace qv

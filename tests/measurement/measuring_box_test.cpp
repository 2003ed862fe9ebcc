/*
 * Covers the pure helpers behind the measuring screen. They keep the box inside the frame, resize
 * it from the function keys with the binning as the coarse step, and raise the position threshold
 * to the display background. They also clamp a shifted background to 0..65535 and format the
 * panel's lines.
 */
#include "observation/measuring_box.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(MeasuringBoxTest, TheCursorKeepsTheBoxInsideTheFrame) {
  // Traced: for a 100 x 80 frame with step 1, cx 1 rises to 4 and cy 500 falls to 75 = 80 - 4 - 1.
  // With step 0, cx 200 stops at 97 = 100 - 3 and cy at 76 = 80 - 4.
  MeasuringBox box{1, 500, 3, 4};
  ClampBox(box, 100, 80, 1);  // a step starts one pixel further in
  EXPECT_EQ(box.cx, 4);
  EXPECT_EQ(box.cy, 75);
  box.cx = 200;
  box.cy = 200;
  ClampBox(box, 100, 80, 0);
  EXPECT_EQ(box.cx, 97);
  EXPECT_EQ(box.cy, 76);
}

TEST(MeasuringBoxTest, BoxSizeKeys) {
  const struct {
    int key;
    bool fine;
    int binning;
    int bw, bh;  // before
    int wantW, wantH;
  } cases[] = {
      {1, false, 2, 6, 6, 4, 6},    // F1: narrower by the binning
      {1, false, 2, 2, 6, 2, 6},    // only while wider than the binning
      {2, false, 2, 24, 6, 24, 6},  // F2 would pass 25
      {2, false, 2, 23, 6, 25, 6},
      {3, true, 2, 6, 1, 6, 1},     // Shift+F3: not below 1
      {4, true, 2, 6, 24, 6, 25},   // Shift+F4: one more
      {4, true, 2, 6, 25, 6, 25},
  };
  // F1/F2 change the width by the binning but never above 25. Shift+F3/F4 change the height by
  // one, between 1 and 25.
  for (const auto& c : cases) {
    MeasuringBox box{50, 50, c.bw, c.bh};
    ResizeBox(box, c.key, c.fine, c.binning);
    EXPECT_EQ(box.bw, c.wantW) << c.key << " " << c.bw;
    EXPECT_EQ(box.bh, c.wantH) << c.key << " " << c.bh;
  }
}

TEST(MeasuringBoxTest, ThresholdsAndTheDisplayBackground) {
  // 100 + 3 x 5 = 115 lies above the display background of 90, so it stands.
  EXPECT_FLOAT_EQ(PositionThreshold(100.0F, 5.0F, 90), 115.0F);
  EXPECT_FLOAT_EQ(PositionThreshold(100.0F, 5.0F, 200), 200.0F);  // raised to the display background
  EXPECT_FLOAT_EQ(PositionThreshold(0.0F, 0.0F, 200), 0.0F);      // no background yet
  EXPECT_EQ(ShiftedBackground(65530, 20), 65535);
  EXPECT_EQ(ShiftedBackground(10, -20), 0);
  EXPECT_EQ(ShiftedBackground(100, -20), 80);
}

TEST(MeasuringBoxTest, PanelLines) {
  EXPECT_EQ(PanelTitle(false, 0, 0, false), "Position: Measure Background");
  EXPECT_EQ(PanelTitle(true, 1, 0, false), "Position & Mag: Measure Object Mag ");
  EXPECT_EQ(PanelTitle(true, 1, 0, true), "Position & Mag: Measure Object Position");
  EXPECT_EQ(PanelTitle(false, 1, 0, false), "Position: Measure Object ");
  EXPECT_EQ(PanelTitle(false, 1, 3, false), "Position: Measure 3. Reference Star");
  // Box sizes are shown as 2 x half + 1, so 3 and 12 give 7 x 25.
  EXPECT_EQ(PanelPositionLine(MeasuringBox{12, 345, 3, 12}, 987), " x: 0012  y: 0345  I: 00987  Box:  7 x 25 ");
  EXPECT_EQ(PanelThresholdLine(true, 1000.25F, 1012.5F), "T(mag): 01000.2  T(pos): 01012.5");
  EXPECT_EQ(PanelThresholdLine(false, 0.0F, 0.0F), "T(mag): -------  T(pos): 00000.0");
  EXPECT_EQ(PanelKeysLine(true), "F1..F4-Box Size  F5..F6-Brightness  F7-Img.Cent.  Esc-Exit");
}

}  // namespace
}  // namespace qv

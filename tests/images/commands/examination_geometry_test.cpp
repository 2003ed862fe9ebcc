// Where the pixel inspection puts the frame, the cross and the zoomed section, and what its
// readout says.
#include "images/commands/examination_geometry.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(InspectionGeometry, TheFrameStandsInTheMiddleWithRoomForTheReadoutBelow) {
  EXPECT_EQ(InspectionOrigin(639, 349, 40, 20, 1), (ScreenPoint{296, 131}));
  EXPECT_EQ(InspectionOrigin(639, 349, 700, 20, 2), (ScreenPoint{141, 136}));
  // Odd sizes: cols / (2 B) is cut.
  EXPECT_EQ(InspectionOrigin(799, 599, 765, 511, 2), (ScreenPoint{399 - 191 - 3, 299 - 127 - 33}));
}

TEST(InspectionGeometry, TheCrossFindsThePixelAndTheMouseFindsItBack) {
  const ScreenPoint origin{100, 50};
  EXPECT_EQ(CrossPoint(origin, 1, 1, 1), (ScreenPoint{100, 50}));
  EXPECT_EQ(CrossPoint(origin, 12, 3, 1), (ScreenPoint{111, 52}));
  // Binned by 2: pixels 1 and 2 share the first screen column, 3 and 4 the second.
  EXPECT_EQ(CrossPoint(origin, 1, 2, 2).x, 100);
  EXPECT_EQ(CrossPoint(origin, 2, 2, 2).x, 100);
  EXPECT_EQ(CrossPoint(origin, 3, 4, 2), (ScreenPoint{101, 51}));
  EXPECT_EQ(PixelAtScreen(origin, 111, 52, 1, 40, 20), (ScreenPoint{12, 3}));
  EXPECT_EQ(PixelAtScreen(origin, 101, 51, 2, 40, 20), (ScreenPoint{3, 3}));
  // Never outside the frame, even where the last screen column reaches beyond it.
  EXPECT_EQ(PixelAtScreen(origin, 120, 60, 2, 39, 19), (ScreenPoint{39, 19}));
  EXPECT_EQ(PixelAtScreen(origin, 90, 40, 2, 39, 19), (ScreenPoint{1, 1}));
}

TEST(InspectionGeometry, TheCursorStaysOnTheFrame) {
  EXPECT_EQ(MoveWithin(10, 2, 40), 12);
  EXPECT_EQ(MoveWithin(39, 2, 40), 40);
  EXPECT_EQ(MoveWithin(2, -2, 40), 1);
  EXPECT_EQ(MoveWithin(1, -1, 40), 1);
}

TEST(InspectionGeometry, TheZoomedSectionHasOddSidesAroundTheCursor) {
  // 590 div 7 = 84, made odd; 275 div 7 = 39.
  EXPECT_EQ(ZoomSectionAt(639, 349, 7, 12, 3), (ZoomSection{12 - 41, 3 - 19, 83, 39}));
  EXPECT_EQ(ZoomSectionAt(639, 349, 5, 100, 100), (ZoomSection{100 - 58, 100 - 27, 117, 55}));
}

TEST(InspectionGeometry, TheZoomCursorKeepsOnePixelInsideTheSectionAndOnTheFrame) {
  EXPECT_EQ(KeepInSection(5, 5, 9, 40), 6);
  EXPECT_EQ(KeepInSection(13, 5, 9, 40), 12);
  EXPECT_EQ(KeepInSection(9, 5, 9, 40), 9);
  // A section reaching beyond the frame: the frame wins.
  EXPECT_EQ(KeepInSection(0, -10, 83, 40), 1);
  EXPECT_EQ(KeepInSection(41, 20, 83, 40), 40);
  EXPECT_EQ(KeepInSection(7, 3, 1, 40), 3);
}

TEST(InspectionGeometry, TheReadoutPadsWithZeros) {
  EXPECT_EQ(ReadoutText(12, 3, 7), "x: 0012  y: 0003  I: 00007");
  EXPECT_EQ(ReadoutText(2048, 1, 65535), "x: 2048  y: 0001  I: 65535");
}

}  // namespace
}  // namespace qv

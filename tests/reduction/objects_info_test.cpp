/*
 * Tests for the star table of one chart. StartChart sets the chart centre, and AddStar appends up
 * to twelve stars. Each star stores its chart position and a scaled offset from the star before
 * it; the first star's offset is from the centre. RemoveStar rechains these offsets.
 * RebuildOffsets recomputes them from measured positions, and CarryToImageEpoch applies proper
 * motion to the observed positions.
 */
#include "reduction/objects_info.h"

#include <gtest/gtest.h>

#include "reduction/position_propagation.h"

namespace qv {
namespace {

// Every star shares one catalogue position and designation unless the test overrides them, so only
// the chart position tells the stars apart.
SelectedStar StarAt(int chartX, int chartY, const char* name = "GSC 0001 00001") {
  SelectedStar star;
  star.designation = name;
  star.ra = 12.0;
  star.de = 10.0;
  star.chartX = chartX;
  star.chartY = chartY;
  return star;
}

TEST(ObjectsInfo, OffsetsChainFromTheCentreAndSurviveARemoval) {
  ObjectsInfoType table;
  table.StartChart(12.0, 10.0, 100, 100);
  // The second argument scales the chart offsets. Star 1 at (110, 90) lies (10, -10) from the
  // centre (100, 100) and is stored as (20, -20). Star 2 is measured from star 1: (20, 5) x 2 =
  // (40, 10).
  ASSERT_TRUE(table.AddStar(StarAt(110, 90), 2.0));
  ASSERT_TRUE(table.AddStar(StarAt(130, 95), 2.0));
  ASSERT_TRUE(table.AddStar(StarAt(125, 120), 2.0));
  EXPECT_EQ(table.No, 3);
  EXPECT_EQ(table.dx[1], 20);
  EXPECT_EQ(table.dy[1], -20);
  EXPECT_EQ(table.dx[2], 40);
  EXPECT_EQ(table.dy[2], 10);
  // Removing the first star makes the second one's offset relative to what came before it.
  table.RemoveStar(1);
  EXPECT_EQ(table.No, 2);
  // Star (130, 95) now chains from the centre: (30, -5) x 2 = (60, -10). Star (125, 120) chains
  // from it: (-5, 25) x 2 = (-10, 50).
  EXPECT_EQ(table.x0[1], 130);
  EXPECT_EQ(table.dx[1], 60);
  EXPECT_EQ(table.dy[1], -10);
  EXPECT_EQ(table.dx[2], -10);
  EXPECT_EQ(table.dy[2], 50);
}

TEST(ObjectsInfo, AThirteenthStarIsRefused) {
  ObjectsInfoType table;
  table.StartChart(0, 0, 0, 0);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(table.AddStar(StarAt(i, i), 1.0));
  EXPECT_FALSE(table.AddStar(StarAt(50, 50), 1.0));
  EXPECT_EQ(table.No, 12);
}

TEST(ObjectsInfo, OffsetsRebuiltFromTheMeasuredPositions) {
  ObjectsInfoType table;
  table.StartChart(0, 0, 0, 0);
  table.AddStar(StarAt(0, 0), 1.0);
  table.AddStar(StarAt(0, 0), 1.0);
  table.x[3] = 100.4;  // the object
  table.y[3] = 200.6;
  table.x[1] = 150.0;
  table.y[1] = 180.0;
  table.x[2] = 140.5;  // halves go to the even neighbour
  table.y[2] = 181.5;
  // Entry 3 (No + 1) anchors the chain. Star 1 lies (49.6, -20.6) from it, which rounds to (50,
  // -21). Star 2 lies (-9.5, 1.5) from star 1, which rounds to (-10, 2).
  table.RebuildOffsets();
  EXPECT_EQ(table.dx[1], 50);
  EXPECT_EQ(table.dy[1], -21);
  EXPECT_EQ(table.dx[2], -10);
  EXPECT_EQ(table.dy[2], 2);
}

TEST(ObjectsInfo, OnlyStarsWithProperMotionAreCarriedToTheImageEpoch) {
  ObjectsInfoType table;
  table.StartChart(17.96, 4.7, 0, 0);
  SelectedStar still = StarAt(0, 0);
  still.ra = 17.9;
  still.de = 4.6;  // pm -1000: the catalogue gave none
  SelectedStar barnard = StarAt(0, 0);
  barnard.ra = 17.963471675;
  barnard.de = 4.69339088889;
  barnard.pmRa = -0.0531;  // s/yr
  barnard.pmDe = 10.362;   // "/yr
  table.AddStar(still, 1.0);
  table.AddStar(barnard, 1.0);
  // This is ten Julian years after J2000, the same span that PosEpoch is given below.
  const double jd2010 = 2451545.0 + 10 * 365.25;
  table.CarryToImageEpoch(jd2010, 765, 510);
  EXPECT_DOUBLE_EQ(table.RaObs[1], 17.9);
  EXPECT_DOUBLE_EQ(table.DeObs[1], 4.6);
  double ra = barnard.ra, de = barnard.de;
  float par = 0, pmRa = barnard.pmRa, pmDe = barnard.pmDe, rv = 0;
  PosEpoch(2000.0, 2010.0, ra, de, par, pmRa, pmDe, rv);
  EXPECT_NEAR(table.RaObs[2], ra, 1e-12);
  EXPECT_NEAR(table.DeObs[2], de, 1e-12);
  EXPECT_NEAR(table.DeObs[2] - barnard.de, 103.62 / 3600.0, 1e-4);  // ten years of pmDe
  EXPECT_DOUBLE_EQ(table.Ra[2], barnard.ra);  // the catalogue position stays
  // Entry 0 takes the centre of the 765 x 510 frame.
  EXPECT_DOUBLE_EQ(table.x[0], 382.5);
  EXPECT_DOUBLE_EQ(table.y[0], 255.0);
}

}  // namespace
}  // namespace qv

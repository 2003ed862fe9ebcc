#include "catalogues/chart/chart_projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

// A 1 x 1 degree field on a 200 x 200 box: 200 pixels per degree both ways, centre (100, 100).
ChartField Field(double rot = 0) {
  ChartField f;
  f.ra_hours = 6.0;
  f.de_deg = 20.0;
  f.fieldW_deg = 1.0;
  f.fieldH_deg = 1.0;
  f.rot_deg = rot;
  f.w = 200;
  f.h = 200;
  return f;
}

// RA (hours) of a point `deg` degrees east of the centre along its parallel, near enough for
// a small offset.
double EastBy(const ChartField& f, double deg) {
  return f.ra_hours + deg / 15.0 / std::cos(f.de_deg * 3.14159265358979323846 / 180.0);
}

TEST(ChartProjection, NorthIsUpAndEastIsLeftWithoutRotation) {
  const ChartField f = Field();
  EXPECT_EQ(ProjectStar(f, 6.0, 20.1), (ChartPoint{100, 80}));
  EXPECT_EQ(ProjectStar(f, 6.0, 19.9), (ChartPoint{100, 120}));
  EXPECT_EQ(ProjectStar(f, EastBy(f, 0.1), 20.0), (ChartPoint{80, 100}));
  EXPECT_EQ(ProjectStar(f, EastBy(f, -0.1), 20.0), (ChartPoint{120, 100}));
}

TEST(ChartProjection, RotationTurnsThePositionAngleAwayFromUp) {
  // phi = theta - Rot: at Rot 90 the star of position angle 90 (east) stands up, and north
  // (position angle 0) stands at phi = -90, to the right.
  const ChartField f = Field(90);
  EXPECT_EQ(ProjectStar(f, EastBy(f, 0.1), 20.0), (ChartPoint{100, 80}));
  EXPECT_EQ(ProjectStar(f, 6.0, 20.1), (ChartPoint{120, 100}));
}

TEST(ChartProjection, AStarAtTheCentreLandsOnTheCentre) {
  for (double rot : {0.0, 37.0, -90.0}) EXPECT_EQ(ProjectStar(Field(rot), 6.0, 20.0), (ChartPoint{100, 100})) << rot;
}

TEST(ChartProjection, OnlyPointsStrictlyInsideTheBoxAreOnTheChart) {
  const ChartField f = Field();
  struct Case {
    ChartPoint p;
    bool inside;
  } cases[] = {{{199, 100}, true}, {{200, 100}, false}, {{1, 1}, true},   {{0, 100}, false},
               {{100, 0}, false},  {{100, 199}, true},  {{100, 200}, false}};
  for (const Case& c : cases) EXPECT_EQ(InsideChart(f, c.p), c.inside) << c.p.x << "," << c.p.y;
  // On the equator, 0.495 degrees west is one pixel inside the right edge, 0.5 degrees on it.
  ChartField equator = f;
  equator.de_deg = 0;
  EXPECT_EQ(ProjectStar(equator, 6.0 - 0.495 / 15.0, 0.0).x, 199);
  EXPECT_EQ(ProjectStar(equator, 6.0 - 0.5 / 15.0, 0.0).x, 200);
}

TEST(ChartProjection, FieldWidthFollowsTheBoxAndThePixelAspect) {
  // 640 x 350 mode: pixels are 7750 / 10000 as wide as high.
  EXPECT_NEAR(FieldWidthForBox(20.0 / 60, 3, 20, 636, 346, 7750, 10000), 20.0 / 60 * 633 / 326 * 0.775, 1e-12);
  EXPECT_DOUBLE_EQ(FieldWidthForBox(1.0, 0, 0, 200, 100, 10000, 10000), 2.0);
}

}  // namespace
}  // namespace qv

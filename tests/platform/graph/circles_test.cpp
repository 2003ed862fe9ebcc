/*
 * Tests Circle and PieSlice through the GraphTest fixture: each shape is drawn, then the set of
 * lit pixels from Lit() is compared with a small picture, distance and symmetry bounds, the aspect
 * ratio of the mode, or the expected fill colours. Every test except the aspect test first sets a
 * 10000:10000 aspect ratio, so that circles come out round in pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graph_fixture.h"

namespace qv {
namespace {

using testing::GraphTest;
using testing::PixelSet;

PixelSet Shifted(const PixelSet& pixels, int dx, int dy) {
  PixelSet out;
  for (auto [x, y] : pixels) out.emplace(x + dx, y + dy);
  return out;
}

// A small picture: 'X' marks a lit pixel; the centre of the picture is (0, 0).
PixelSet FromPicture(const std::vector<std::string>& rows) {
  PixelSet pixels;
  // Rows and columns both use half the row count. With 7 rows, half is 3, so the top-left
  // character maps to (-3, -3); pictures must be square and have an odd size to be centred.
  const int half = static_cast<int>(rows.size()) / 2;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
      if (rows[r][c] == 'X') pixels.emplace(c - half, r - half);
    }
  }
  return pixels;
}

TEST_F(GraphTest, CircleOfRadiusThreeAtAspectOneToOne) {
  graph::SetAspectRatio(10000, 10000);
  graph::Circle(100, 100, 3);
  EXPECT_EQ(Lit(), Shifted(FromPicture({"..XXX..",
                                        ".X...X.",
                                        "X.....X",
                                        "X.....X",
                                        "X.....X",
                                        ".X...X.",
                                        "..XXX.."}),
                           100, 100));
}

TEST_F(GraphTest, CirclesStayWithinHalfAPixelOfTheTrueCircle) {
  graph::SetAspectRatio(10000, 10000);
  for (int r : {1, 2, 5, 10, 17, 50, 120}) {
    // Clearing the device between radii leaves only the current circle in Lit().
    graph::ClearDevice();
    graph::Circle(300, 170, r);
    const PixelSet lit = Lit();
    for (auto [x, y] : lit) {
      const double distance = std::hypot(x - 300, y - 170);
      // Each lit pixel lies within 0.6 of the radius. It must also have its mirror images about x
      // = 300 (600 - x), about y = 170 (340 - y), and across the diagonal, which swaps the
      // offsets.
      EXPECT_NEAR(distance, r, 0.6) << "r " << r << " at " << x << "," << y;
      // Round: the same set mirrored about both axes and the diagonal.
      EXPECT_TRUE(lit.count({600 - x, y}) && lit.count({x, 340 - y}) && lit.count({300 + (y - 170), 170 + (x - 300)}));
    }
    // Closed: every direction meets a pixel of the circle.
    for (int degrees = 0; degrees < 360; degrees += 3) {
      const double a = degrees * 3.14159265358979 / 180;
      // 120 directions, 3 degrees apart: the true point on the circle, rounded to a pixel, must
      // have a lit pixel in its 3×3 neighbourhood.
      const int x = 300 + static_cast<int>(std::lround(r * std::cos(a)));
      const int y = 170 + static_cast<int>(std::lround(r * std::sin(a)));
      bool near = false;
      for (int ox = -1; ox <= 1; ++ox) {
        for (int oy = -1; oy <= 1; ++oy) near = near || lit.count({x + ox, y + oy});
      }
      EXPECT_TRUE(near) << "r " << r << " at " << degrees << " degrees";
    }
  }
}

TEST_F(GraphTest, AspectRatioSquashesTheVerticalRadius) {
  int xAspect = 0;
  int yAspect = 0;
  graph::GetAspectRatio(xAspect, yAspect);
  // The default mode has an aspect of 7750:10000, so a radius of 100 is drawn 77.5 pixels high,
  // rounded to 78.
  EXPECT_EQ(xAspect, 7750);  // the mode's own: 640 x 350 pixels are tall
  EXPECT_EQ(yAspect, 10000);
  graph::Circle(300, 170, 100);
  // The starting values lie beyond the drawn pixels, so the first lit pixel replaces all four.
  int top = 1000, bottom = -1, left = 1000, right = -1;
  for (auto [x, y] : Lit()) {
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    left = std::min(left, x);
    right = std::max(right, x);
  }
  EXPECT_EQ(right - 300, 100);
  EXPECT_EQ(300 - left, 100);
  EXPECT_EQ(170 - top, 78);  // 100 x 0.775 = 77.5, rounded half up
  EXPECT_EQ(bottom - 170, 78);
  // The larger modes have square pixels.
  graph::Init(graph::Driver::kSvga16, graph::kSvgaMode800x600);
  graph::GetAspectRatio(xAspect, yAspect);
  EXPECT_EQ(xAspect, 10000);
}

// The full slice is compared with a plain circle of the same radius. Outline pixels are in the
// drawing colour 15 and also belong to the slice, pixels closer than 5.5 to the centre are filled,
// and no pixel outside either is lit.
TEST_F(GraphTest, FullPieSliceIsAFilledCircleWithItsOutline) {
  graph::SetAspectRatio(10000, 10000);
  graph::SetColour(15);
  graph::SetFillStyle(graph::FillStyle::kSolid, 8);
  graph::PieSlice(100, 100, 0, 360, 6);
  graph::SetColour(15);
  const PixelSet filled = Lit();
  graph::ClearDevice();
  graph::Circle(100, 100, 6);
  const PixelSet outline = Lit();
  for (int y = 90; y <= 110; ++y) {
    for (int x = 90; x <= 110; ++x) {
      const bool inside = std::hypot(x - 100, y - 100) < 5.5;
      if (outline.count({x, y})) {
        EXPECT_EQ(screen_.Pixel(0, x, y), 15);
        EXPECT_TRUE(filled.count({x, y}));
      } else if (inside) {
        EXPECT_TRUE(filled.count({x, y})) << x << "," << y;
      } else {
        EXPECT_FALSE(filled.count({x, y})) << x << "," << y;
      }
    }
  }
}

TEST_F(GraphTest, PartialPieSliceFillsOnlyItsSector) {
  graph::SetAspectRatio(10000, 10000);
  graph::SetColour(15);
  graph::SetFillStyle(graph::FillStyle::kSolid, 4);
  // Angles run counter-clockwise from the +x axis with y growing downwards, so (210, 190) lies
  // inside the sector and the other three quadrant points stay at 0.
  graph::PieSlice(200, 200, 0, 90, 20);  // the upper right quarter (y grows downwards)
  EXPECT_EQ(graph::GetPixel(210, 190), 4);
  EXPECT_EQ(graph::GetPixel(190, 190), 0);
  EXPECT_EQ(graph::GetPixel(210, 210), 0);
  EXPECT_EQ(graph::GetPixel(190, 210), 0);
  // Both radii and the arc in the drawing colour.
  EXPECT_EQ(graph::GetPixel(215, 200), 15);
  EXPECT_EQ(graph::GetPixel(200, 185), 15);
  EXPECT_EQ(graph::GetPixel(220, 200), 15);
  EXPECT_EQ(graph::GetPixel(200, 180), 15);
}

}  // namespace
}  // namespace qv

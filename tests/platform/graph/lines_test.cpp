/*
 * Draws lines, rectangles, bars and viewport clears through the graphics library on the fixture's
 * 640x350 headless page, then compares the lit pixels with sets worked out independently. Lines
 * are checked against IdealLine, the nearest pixel to the true line at each step, both unclipped
 * and cut by a viewport. Further cases cover the current position, far-off endpoints, fill styles,
 * XOR write mode and which pixels ClearViewport and ClearDevice touch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graph_fixture.h"

namespace qv {
namespace {

using testing::GraphTest;
using testing::PixelSet;

// The pixels of a line as the nearest pixel to the true line at each step of the longer axis.
// The cases use odd step counts, so no pixel is a tie between two rows.
PixelSet IdealLine(int x1, int y1, int x2, int y2) {
  PixelSet pixels;
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  // One pixel per step of the longer axis, endpoints included: for (300,150) to (335,165), n is 35
  // and step 1 gives y = 150 + lround(15/35) = 150.
  const int n = std::max(std::abs(dx), std::abs(dy));
  for (int i = 0; i <= n; ++i) {
    pixels.emplace(x1 + static_cast<int>(std::lround(static_cast<double>(dx) * i / n)),
                   y1 + static_cast<int>(std::lround(static_cast<double>(dy) * i / n)));
  }
  return pixels;
}

TEST_F(GraphTest, LinesInEveryOctantHitTheNearestPixels) {
  const int cx = 300;
  const int cy = 150;
  // A shallow and a steep slope, each with four sign pairs, cover all eight octants, and each line
  // is also drawn from its far end.
  for (auto [dx, dy] : {std::pair{35, 15}, std::pair{15, 35}}) {
    for (int sx : {1, -1}) {
      for (int sy : {1, -1}) {
        for (bool reversed : {false, true}) {
          // Lit reads the whole page, so each line must start from a cleared one.
          graph::ClearDevice();
          const int x2 = cx + sx * dx;
          const int y2 = cy + sy * dy;
          if (reversed) {
            graph::Line(x2, y2, cx, cy);
          } else {
            graph::Line(cx, cy, x2, y2);
          }
          // The expected set always runs from (cx, cy), so a reversed line must light exactly the
          // same pixels.
          EXPECT_EQ(Lit(), IdealLine(cx, cy, x2, y2)) << dx << " " << dy << " " << sx << " " << sy << " " << reversed;
        }
      }
    }
  }
}

TEST_F(GraphTest, StraightLinesAndPoints) {
  // Endpoints are inclusive in both directions, and a zero-length line lights one pixel.
  graph::Line(10, 20, 14, 20);
  graph::Line(30, 5, 30, 1);
  graph::Line(50, 50, 50, 50);
  EXPECT_EQ(Lit(), (PixelSet{{10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20},
                             {30, 1}, {30, 2}, {30, 3}, {30, 4}, {30, 5}, {50, 50}}));
  // Init leaves the drawing colour at kMaxColour.
  EXPECT_EQ(graph::GetPixel(12, 20), graph::kMaxColour);
}

TEST_F(GraphTest, LineToFollowsTheCurrentPosition) {
  graph::MoveTo(5, 5);
  graph::LineTo(8, 5);
  // The corner (8,5) is drawn by both calls but counts once in the set.
  graph::LineTo(8, 7);
  EXPECT_EQ(graph::GetX(), 8);
  EXPECT_EQ(graph::GetY(), 7);
  EXPECT_EQ(Lit(), (PixelSet{{5, 5}, {6, 5}, {7, 5}, {8, 5}, {8, 6}, {8, 7}}));
}

TEST_F(GraphTest, ClippingCutsAtTheViewportEdgesWithoutMovingPixels) {
  // Line coordinates are relative to the viewport origin, so the line runs from (60,75) to
  // (241,176) on the screen.
  graph::SetViewport(100, 100, 199, 149, true);
  // In viewport coordinates: a line that leaves on every side.
  graph::Line(-40, -25, 141, 76);
  PixelSet expected;
  // Only the full line's pixels that fall inside the viewport are expected, so clipping must not
  // recompute the line from its clipped ends.
  for (auto [x, y] : IdealLine(60, 75, 241, 176)) {
    if (x >= 100 && x <= 199 && y >= 100 && y <= 149) expected.emplace(x, y);
  }
  // Guards against both sides being empty, which would pass with nothing drawn.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Lit(), expected);

  graph::ClearDevice();
  graph::SetViewport(100, 100, 199, 149, true);
  graph::Bar(-10, -10, 300, 300);
  EXPECT_EQ(Lit().size(), 100u * 50u);
  // The set orders by x and then y, so its first and last members are the viewport's corners.
  EXPECT_EQ(*Lit().begin(), (std::pair{100, 100}));
  EXPECT_EQ(*Lit().rbegin(), (std::pair{199, 149}));

  // Without clipping the same bar reaches beyond the viewport, but never beyond the screen.
  graph::ClearDevice();
  graph::SetViewport(600, 300, 639, 349, false);
  // From (590,290) the bar is cut only at the screen edge (639,349): 50 columns by 60 rows.
  graph::Bar(-10, -10, 1000, 1000);
  EXPECT_EQ(Lit().size(), 50u * 60u);
}

TEST_F(GraphTest, LinesFarOutsideTheScreenDrawOnlyWhatIsVisible) {
  graph::Line(-100000, 10, 100000, 10);
  // The line covers every column of the screen and nothing else; the vertical one below covers
  // every row.
  EXPECT_EQ(Lit().size(), 640u);
  graph::ClearDevice();
  graph::Line(5, -2000000, 5, 2000000);
  EXPECT_EQ(Lit().size(), 350u);
}

TEST_F(GraphTest, RectangleOutlineAndFilledBar) {
  graph::SetColour(3);
  graph::Rectangle(20, 10, 10, 15);  // corners in any order
  const PixelSet outline = Lit();
  // Corners come in either order: 11 pixels across top and bottom, plus 4 on each side between
  // them.
  EXPECT_EQ(outline.size(), 2u * 11 + 2u * 4);
  EXPECT_TRUE(outline.count({10, 10}) && outline.count({20, 15}) && outline.count({10, 13}));
  EXPECT_FALSE(outline.count({15, 12}));
  EXPECT_EQ(graph::GetPixel(20, 10), 3);

  graph::ClearDevice();
  graph::SetFillStyle(graph::FillStyle::kSolid, 9);
  graph::Bar(1, 1, 3, 2);
  // Bar fills inclusive corners with the fill colour, not the drawing colour.
  EXPECT_EQ(Lit(), (PixelSet{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}));
  EXPECT_EQ(graph::GetPixel(2, 2), 9);
  // The empty fill style fills with the background colour.
  graph::SetBkColour(0);
  graph::SetFillStyle(graph::FillStyle::kEmpty, 9);
  graph::Bar(2, 1, 3, 2);
  // With background 0 the second bar wipes the four pixels it covers, leaving only column 1.
  EXPECT_EQ(Lit(), (PixelSet{{1, 1}, {1, 2}}));
}

TEST_F(GraphTest, XorDrawnTwiceLeavesThePageUnchanged) {
  graph::SetFillStyle(graph::FillStyle::kSolid, 6);
  graph::Bar(50, 50, 250, 200);
  graph::SetColour(12);
  graph::Circle(150, 120, 40);
  const auto before = Page(0);

  graph::SetWriteMode(graph::WriteMode::kXor);
  graph::SetColour(15);
  auto drawCursor = [] {
    graph::Line(140, 120, 160, 120);
    graph::Line(150, 100, 150, 140);
    graph::Line(100, 60, 230, 190);
    graph::Rectangle(120, 90, 180, 150);
    graph::Rectangle(30, 30, 30, 30);
  };
  drawCursor();
  EXPECT_NE(Page(0), before);
  // The point lies on the bar and on the horizontal cursor line, so its colour is 6 XOR 15.
  EXPECT_EQ(graph::GetPixel(145, 120), 6 ^ 15);
  drawCursor();
  // Every pixel drawn by drawCursor is toggled the same way both times, crossings and the
  // one-pixel rectangle included.
  EXPECT_EQ(Page(0), before);
}

TEST_F(GraphTest, ClearViewportUsesTheBackgroundColourAndOnlyTheViewport) {
  graph::SetBkColour(2);
  graph::SetViewport(10, 10, 19, 14, true);
  graph::ClearViewport();
  // The 10 by 5 viewport is filled with colour 2; nothing outside it is lit.
  EXPECT_EQ(Lit().size(), 50u);
  // GetPixel is relative to the viewport, so (0,0) is screen pixel (10,10).
  EXPECT_EQ(graph::GetPixel(0, 0), 2);
  EXPECT_EQ(screen_.Pixel(0, 9, 9), 0);
  graph::ClearDevice();
  EXPECT_EQ(screen_.Pixel(0, 9, 9), 2);
  EXPECT_EQ(graph::GetViewport().x2, 19);  // the whole page is cleared, the viewport stays
}

}  // namespace
}  // namespace qv

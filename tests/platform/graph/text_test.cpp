#include <gtest/gtest.h>

#include <cstring>

#include "graph_fixture.h"
#include "platform/graph/bitmap_font.h"
#include "platform/graph/stroked_font_data.h"

namespace qv {
namespace {

using testing::GraphTest;
using testing::PixelSet;

struct Box {
  int left = 100000, top = 100000, right = -1, bottom = -1;
};

Box BoundsOf(const PixelSet& pixels) {
  Box b;
  for (auto [x, y] : pixels) {
    b.left = std::min(b.left, x);
    b.right = std::max(b.right, x);
    b.top = std::min(b.top, y);
    b.bottom = std::max(b.bottom, y);
  }
  return b;
}

TEST_F(GraphTest, BitmapTextExtentsAndPlacement) {
  graph::SetTextStyle(graph::Font::kDefault, graph::Direction::kHorizontal, 1);
  EXPECT_EQ(graph::TextWidth("Close"), 40);
  EXPECT_EQ(graph::TextHeight("Close"), 8);
  graph::SetTextStyle(graph::Font::kDefault, graph::Direction::kHorizontal, 3);
  EXPECT_EQ(graph::TextWidth("ab"), 48);
  EXPECT_EQ(graph::TextHeight("ab"), 24);

  // A full block (CP437 219) fills its whole cell: the cell is where the justification says.
  graph::SetTextStyle(graph::Font::kDefault, graph::Direction::kHorizontal, 2);
  graph::SetTextJustify(graph::HorizontalJustify::kCentre, graph::VerticalJustify::kCentre);
  graph::OutTextXY(100, 50, "\xDB\xDB");
  const Box b = BoundsOf(Lit());
  EXPECT_EQ(b.left, 100 - 16);
  EXPECT_EQ(b.right, 100 + 15);
  EXPECT_EQ(b.top, 50 - 8);
  EXPECT_EQ(b.bottom, 50 + 7);
  EXPECT_EQ(Lit().size(), 32u * 16u);
}

TEST_F(GraphTest, BitmapTextDrawsTheGlyphAndOnlyItsInk) {
  graph::SetColour(14);
  graph::OutTextXY(20, 30, "H");  // default: left, top, size 1
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const bool ink = kBitmapFont8x8['H'][row] & (0x80 >> column);
      EXPECT_EQ(screen_.Pixel(0, 20 + column, 30 + row), ink ? 14 : 0);
    }
  }
}

TEST_F(GraphTest, OutTextMovesTheCurrentPositionWhenLeftJustified) {
  graph::MoveTo(10, 10);
  graph::OutText("abc");
  EXPECT_EQ(graph::GetX(), 34);
  graph::SetTextJustify(graph::HorizontalJustify::kCentre, graph::VerticalJustify::kTop);
  graph::OutText("abc");
  EXPECT_EQ(graph::GetX(), 34);
}

TEST_F(GraphTest, VerticalBitmapTextReadsUpwards) {
  graph::SetTextStyle(graph::Font::kDefault, graph::Direction::kVertical, 1);
  graph::SetTextJustify(graph::HorizontalJustify::kLeft, graph::VerticalJustify::kTop);
  graph::OutTextXY(50, 100, "\xDB\xDB\xDB");  // 24 pixels along the text, 8 across
  const Box b = BoundsOf(Lit());
  EXPECT_EQ(b.right - b.left + 1, 8);
  EXPECT_EQ(b.bottom - b.top + 1, 24);
  EXPECT_EQ(b.bottom, 100);
  EXPECT_EQ(b.left, 50);
}

TEST_F(GraphTest, CodePageCharactersHaveTheirOwnGlyphs) {
  // α ß π µ δ ± ° ² in CP437: each has a glyph of its own in both fonts, not the '?' stand-in.
  for (unsigned char c : {0xE0, 0xE1, 0xE3, 0xE6, 0xEB, 0xF1, 0xF8, 0xFD}) {
    EXPECT_NE(std::memcmp(kBitmapFont8x8[c], kBitmapFont8x8['?'], 8), 0) << int(c);
    int ink = 0;
    for (int row = 0; row < 8; ++row) ink += __builtin_popcount(kBitmapFont8x8[c][row]);
    EXPECT_GT(ink, 3) << int(c);
    const StrokedGlyph& g = kStrokedGlyphs[c];
    EXPECT_GT(g.count, 0) << int(c);
    EXPECT_FALSE(g.first == kStrokedGlyphs['?'].first) << int(c);
  }
}

TEST_F(GraphTest, GreekLettersOfTheBitmapFontAreNotLookAlikes) {
  // The 8x8 Uni2 font draws alpha as sharp s and delta as Sigma; the table must not.
  EXPECT_NE(std::memcmp(kBitmapFont8x8[0xE0], kBitmapFont8x8[0xE1], 8), 0);  // α, ß
  EXPECT_NE(std::memcmp(kBitmapFont8x8[0xEB], kBitmapFont8x8[0xE4], 8), 0);  // δ, Σ
  EXPECT_NE(std::memcmp(kBitmapFont8x8[0xE3], kBitmapFont8x8[0xF0], 8), 0);  // π, ≡
  // The stroked µ is the Greek mu, not nu: it has a descender below the baseline.
  const StrokedGlyph& mu = kStrokedGlyphs[0xE6];
  int lowest = -100;
  for (int i = 0; i < mu.count; ++i) {
    const StrokePoint& p = kStrokePoints[mu.first + i];
    if (p.x != kPenUp) lowest = std::max<int>(lowest, p.y);
  }
  EXPECT_GT(lowest, kStrokedBaseline);
}

TEST_F(GraphTest, StrokedTextExtentsFollowTheSize) {
  graph::SetTextStyle(graph::Font::kSmall, graph::Direction::kHorizontal, 4);
  EXPECT_EQ(graph::TextHeight("Close"), 8);
  const int w4 = graph::TextWidth("x: 0012  y: 0003");
  EXPECT_GT(w4, 16 * 3);
  EXPECT_LT(w4, 16 * 8);
  EXPECT_LT(graph::TextWidth("iii"), graph::TextWidth("WWW"));
  EXPECT_EQ(graph::TextWidth(""), 0);
  graph::SetTextStyle(graph::Font::kSmall, graph::Direction::kHorizontal, 8);
  EXPECT_EQ(graph::TextHeight("Close"), 16);
  EXPECT_NEAR(graph::TextWidth("x: 0012  y: 0003"), 2 * w4, 1);
  graph::SetTextStyle(graph::Font::kSmall, graph::Direction::kHorizontal, 11);  // beyond 10: 10
  EXPECT_EQ(graph::TextHeight("A"), 20);
}

TEST_F(GraphTest, StrokedTextLiesWhereTheJustificationPutsIt) {
  struct Case {
    graph::HorizontalJustify h;
    graph::VerticalJustify v;
    int left, top;  // of the expected box for text of width w and cap height 20 at (300, 150)
  };
  graph::SetTextStyle(graph::Font::kSmall, graph::Direction::kHorizontal, 10);
  const std::string text = "HELLO";  // capitals only: no descenders, ink from cap top to baseline
  const int w = graph::TextWidth(text);
  for (const Case& c : {Case{graph::HorizontalJustify::kLeft, graph::VerticalJustify::kTop, 300, 150},
                        Case{graph::HorizontalJustify::kCentre, graph::VerticalJustify::kCentre, 300 - w / 2, 140},
                        Case{graph::HorizontalJustify::kRight, graph::VerticalJustify::kBottom, 300 - w, 130}}) {
    graph::ClearDevice();
    graph::SetTextJustify(c.h, c.v);
    graph::OutTextXY(300, 150, text);
    const Box b = BoundsOf(Lit());
    // The glyphs keep a little side bearing inside their advance.
    EXPECT_GE(b.left, c.left);
    EXPECT_LE(b.left, c.left + 6);
    EXPECT_LE(b.right, c.left + w);
    EXPECT_GE(b.right, c.left + w - 6);
    EXPECT_NEAR(b.top, c.top, 1);
    EXPECT_NEAR(b.bottom, c.top + 20, 1);
  }
}

}  // namespace
}  // namespace qv

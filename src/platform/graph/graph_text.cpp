// Text in the 8x8 bitmap font and in the stroked font, with size, direction and justification.
#include <algorithm>
#include <cmath>

#include "platform/graph/bitmap_font.h"
#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"
#include "platform/graph/stroked_font_data.h"

namespace qv::graph {

using internal::CurrentTarget;
using internal::Target;
using internal::TheState;

namespace {

constexpr int kStrokedCapHeight = kStrokedBaseline - kStrokedCapTop;  // font units

// Pixels per font unit of the stroked font: capitals 2 x size pixels tall.
double StrokedScale(int size) { return 2.0 * size / kStrokedCapHeight; }

const StrokedGlyph& Stroked(unsigned char c) { return kStrokedGlyphs[c]; }

// Advance of the stroked text up to each character, in font units.
double StrokedAdvance(std::string_view text) {
  double units = 0;
  for (char c : text) {
    const StrokedGlyph& g = Stroked(static_cast<unsigned char>(c));
    units += g.right - g.left;
  }
  return units;
}

// Maps a point of horizontal text (relative to the text's origin, y down) to the page: vertical
// text is turned a quarter counter-clockwise so it reads upwards.
struct Placement {
  int x;
  int y;
  bool vertical;
  void Plot(const Target& t, int dx, int dy, int colour) const {
    if (vertical) {
      t.Put(x + dy, y - dx, colour);
    } else {
      t.Put(x + dx, y + dy, colour);
    }
  }
};

void DrawBitmapText(const Target& t, const Placement& at, std::string_view text, int size, int colour) {
  int left = 0;
  for (char c : text) {
    const std::uint8_t* glyph = kBitmapFont8x8[static_cast<unsigned char>(c)];
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (!(glyph[row] & (0x80 >> column))) continue;
        for (int sy = 0; sy < size; ++sy) {
          for (int sx = 0; sx < size; ++sx) at.Plot(t, left + column * size + sx, row * size + sy, colour);
        }
      }
    }
    left += 8 * size;
  }
}

// Lines of the stroked text; the text's origin is the left end of the baseline.
void DrawStrokedText(const Target& t, const Placement& at, std::string_view text, int size, int colour) {
  const double scale = StrokedScale(size);
  double pen = 0;  // font units from the origin to the current glyph's left edge
  for (char c : text) {
    const StrokedGlyph& g = Stroked(static_cast<unsigned char>(c));
    bool havePrevious = false;
    int px = 0;
    int py = 0;
    for (int i = 0; i < g.count; ++i) {
      const StrokePoint& p = kStrokePoints[g.first + i];
      if (p.x == kPenUp) {
        havePrevious = false;
        continue;
      }
      const int x = static_cast<int>(std::lround((pen + p.x - g.left) * scale));
      const int y = static_cast<int>(std::lround((p.y - kStrokedBaseline) * scale));
      if (havePrevious) {
        // A straight line in text coordinates, plotted through the placement.
        const int n = std::max(std::abs(x - px), std::abs(y - py));
        for (int k = 0; k <= n; ++k) {
          const int lx = n == 0 ? x : px + static_cast<int>(std::lround(static_cast<double>(x - px) * k / n));
          const int ly = n == 0 ? y : py + static_cast<int>(std::lround(static_cast<double>(y - py) * k / n));
          at.Plot(t, lx, ly, colour);
        }
      } else {
        at.Plot(t, x, y, colour);
      }
      px = x;
      py = y;
      havePrevious = true;
    }
    pen += g.right - g.left;
  }
}

}  // namespace

void SetTextStyle(Font font, Direction direction, int size) {
  internal::State& s = TheState();
  s.font = font;
  s.direction = direction;
  s.textSize = std::clamp(size, 1, 10);
}

void SetTextJustify(HorizontalJustify horizontal, VerticalJustify vertical) {
  TheState().horizontal = horizontal;
  TheState().vertical = vertical;
}

int TextWidth(std::string_view text) {
  const internal::State& s = TheState();
  if (s.font == Font::kDefault) return static_cast<int>(text.size()) * 8 * s.textSize;
  return static_cast<int>(std::lround(StrokedAdvance(text) * StrokedScale(s.textSize)));
}

int TextHeight(std::string_view) {
  const internal::State& s = TheState();
  if (s.font == Font::kDefault) return 8 * s.textSize;
  return 2 * s.textSize;
}

void OutTextXY(int x, int y, std::string_view text) {
  const internal::State& s = TheState();
  const int width = TextWidth(text);
  const int height = TextHeight(text);
  // Offsets along the text (u) and across it (v) from (x, y) to the text's origin: the left
  // end of the top edge (bitmap font) or of the baseline (stroked font).
  int u = 0;
  if (s.horizontal == HorizontalJustify::kCentre) u = -width / 2;
  if (s.horizontal == HorizontalJustify::kRight) u = -width;
  const bool stroked = s.font == Font::kSmall;
  int v = 0;
  switch (s.vertical) {
    case VerticalJustify::kTop: v = stroked ? height : 0; break;
    case VerticalJustify::kCentre: v = stroked ? height / 2 : -height / 2; break;
    case VerticalJustify::kBottom: v = stroked ? 0 : 1 - height; break;
  }
  const bool vertical = s.direction == Direction::kVertical;
  // Vertical text runs upwards: along-text offsets go to -y, across-text offsets to +x.
  const Placement at = vertical ? Placement{x + v, y - u, true} : Placement{x + u, y + v, false};
  const Target t = CurrentTarget();
  if (stroked) {
    DrawStrokedText(t, at, text, s.textSize, s.colour);
  } else {
    DrawBitmapText(t, at, text, s.textSize, s.colour);
  }
}

void OutText(std::string_view text) {
  internal::State& s = TheState();
  OutTextXY(s.x, s.y, text);
  if (s.horizontal == HorizontalJustify::kLeft && s.direction == Direction::kHorizontal) s.x += TextWidth(text);
}

}  // namespace qv::graph

/*
 * Draws the chart's parts with the graph library's current settings: star symbols in the drawing
 * colour, the numbered marks of the picks and the centre cross. The mark and the cross keep the
 * colours around their drawing, and the mark also hides the pointer while it draws, so the colour
 * the stars are drawn with is left as it was.
 */
#include "catalogues/chart/star_chart_drawing.h"

#include "graphics/graph_input.h"
#include "graphics/graph_win.h"
#include "graphics/svga_palette.h"
#include "platform/graph/graph.h"

namespace qv {

namespace {
constexpr int kTickLength = 3;
constexpr int kMarkGap = 2;
constexpr int kCrossArm = 3;
constexpr int kCrossGrey = 8;
constexpr int kMarkFontSize = 2;
}  // namespace

void SetChartPalette() {
  SetVGAPalette16(GreyPalette());
  // After the grey DAC values are loaded, each palette register is mapped to the DAC entry of the
  // same number.
  for (int i = 0; i < GraphColors; ++i) graph::SetPalette(i, i);
}

void DrawStarSymbol(int x, int y, int radius, bool fill) {
  graph::PutPixel(x, y, graph::GetColour());
  if (radius <= 0) return;
  if (fill) {
    graph::PieSlice(x, y, 0, 360, radius);
  } else {
    graph::Circle(x, y, radius);
  }
}

void DrawStarMark(const ObjectsInfoType& table, int i, int radius, int colour, int originX, int originY) {
  HiddenPointer hidden;
  KeepColours kept;
  // The ticks start 2 pixels outside the symbol: a radius of 5 puts them from 7 to 10 pixels from
  // the star.
  const int r = radius + kMarkGap;
  const int x = table.x0[i] - originX;
  const int y = table.y0[i] - originY;
  graph::SetColour(colour);
  graph::SetTextStyle(graph::Font::kSmall, graph::Direction::kHorizontal, kMarkFontSize);
  graph::SetTextJustify(graph::HorizontalJustify::kCentre, graph::VerticalJustify::kBottom);
  graph::OutTextXY(x, y - r, std::to_string(i));
  graph::Line(x - r, y, x - r - kTickLength, y);
  graph::Line(x + r, y, x + r + kTickLength, y);
  graph::Line(x, y + r, x, y + r + kTickLength);
}

void DrawCentreCross(int cx, int cy) {
  KeepColours kept;
  graph::SetColour(kCrossGrey);
  // The grey lines at offsets -1, 0 and 1 make a band three pixels wide, and the bright line then
  // redraws the middle one.
  for (int d = -1; d <= 1; ++d) {
    graph::Line(cx - kCrossArm, cy + d, cx + kCrossArm, cy + d);
    graph::Line(cx + d, cy - kCrossArm, cx + d, cy + kCrossArm);
  }
  graph::SetColour(graph::kMaxColour);
  graph::Line(cx - kCrossArm, cy, cx + kCrossArm, cy);
  graph::Line(cx, cy - kCrossArm, cx, cy + kCrossArm);
}

}  // namespace qv

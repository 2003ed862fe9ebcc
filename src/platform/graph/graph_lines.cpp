// Pixels, lines, rectangles and bars.
#include <algorithm>
#include <cstdint>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"

namespace qv::graph {

using internal::CurrentTarget;
using internal::Target;
using internal::TheState;

namespace {

// The line from (x1, y1) to (x2, y2): along the longer axis one pixel a step, the other
// coordinate rounded to the nearest pixel (halves away from the start). Only the steps whose
// pixels can lie inside the clip rectangle are visited, so long lines cost nothing extra.
template <typename Plot>
void ForEachLinePixel(const Target& t, int x1, int y1, int x2, int y2, Plot plot) {
  const std::int64_t adx = std::abs(static_cast<std::int64_t>(x2) - x1);
  const std::int64_t ady = std::abs(static_cast<std::int64_t>(y2) - y1);
  const int sx = x2 >= x1 ? 1 : -1;
  const int sy = y2 >= y1 ? 1 : -1;
  const bool xMajor = adx >= ady;
  const std::int64_t n = xMajor ? adx : ady;
  const std::int64_t minor = xMajor ? ady : adx;
  // The range of steps whose major coordinate is inside the clip rectangle.
  const std::int64_t start = xMajor ? x1 : y1;
  const int step = xMajor ? sx : sy;
  const std::int64_t lo = (xMajor ? t.clipX1 - t.originX : t.clipY1 - t.originY);
  const std::int64_t hi = (xMajor ? t.clipX2 - t.originX : t.clipY2 - t.originY);
  std::int64_t first = step > 0 ? lo - start : start - hi;
  std::int64_t last = step > 0 ? hi - start : start - lo;
  first = std::max<std::int64_t>(first, 0);
  last = std::min<std::int64_t>(last, n);
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t m = n == 0 ? 0 : (2 * i * minor + n) / (2 * n);
    const std::int64_t major = start + step * i;
    if (xMajor) {
      plot(static_cast<int>(major), static_cast<int>(y1 + sy * m));
    } else {
      plot(static_cast<int>(x1 + sx * m), static_cast<int>(major));
    }
  }
}

}  // namespace

void PutPixel(int x, int y, int colour) { CurrentTarget().Put(x, y, colour); }

int GetPixel(int x, int y) {
  Screen& screen = TheScreen();
  const int sx = x + TheState().viewport.x1;
  const int sy = y + TheState().viewport.y1;
  if (sx < 0 || sy < 0 || sx >= screen.width() || sy >= screen.height()) return 0;
  return screen.PagePixels(screen.activePage())[static_cast<std::size_t>(sy) * screen.width() + sx];
}

void Line(int x1, int y1, int x2, int y2) {
  const Target t = CurrentTarget();
  ForEachLinePixel(t, x1, y1, x2, y2, [&](int x, int y) { internal::PutLinePixel(t, x, y); });
}

void MoveTo(int x, int y) {
  TheState().x = x;
  TheState().y = y;
}

void LineTo(int x, int y) {
  Line(TheState().x, TheState().y, x, y);
  MoveTo(x, y);
}

int GetX() { return TheState().x; }
int GetY() { return TheState().y; }

void Rectangle(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const Target t = CurrentTarget();
  // Every pixel of the outline once, so that exclusive-or drawing is undone by drawing again.
  for (int x = x1; x <= x2; ++x) {
    internal::PutLinePixel(t, x, y1);
    if (y2 != y1) internal::PutLinePixel(t, x, y2);
  }
  for (int y = y1 + 1; y < y2; ++y) {
    internal::PutLinePixel(t, x1, y);
    if (x2 != x1) internal::PutLinePixel(t, x2, y);
  }
}

void Bar(int x1, int y1, int x2, int y2) {
  if (y1 > y2) std::swap(y1, y2);
  const Target t = CurrentTarget();
  const int colour = internal::FillColourInUse();
  const int top = std::max(y1, t.clipY1 - t.originY);
  const int bottom = std::min(y2, t.clipY2 - t.originY);
  for (int y = top; y <= bottom; ++y) t.Span(x1, x2, y, colour);
}

}  // namespace qv::graph

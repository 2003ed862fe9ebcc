// Points and rectangles in character cells. A rectangle holds its top-left corner `a` and
// the corner `b` just past its bottom-right cell (right and bottom exclusive), so the width
// is b.x - a.x; dialog layouts are written this way.
#pragma once

#include <algorithm>

namespace qv::tui {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  Point a;
  Point b;

  Rect() = default;
  Rect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}

  int width() const { return b.x - a.x; }
  int height() const { return b.y - a.y; }
  bool Empty() const { return a.x >= b.x || a.y >= b.y; }
  bool Contains(Point p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
  Rect Moved(int dx, int dy) const { return {a.x + dx, a.y + dy, b.x + dx, b.y + dy}; }
  // Grows every side outwards by (dx, dy); negative values shrink.
  Rect Grown(int dx, int dy) const { return {a.x - dx, a.y - dy, b.x + dx, b.y + dy}; }
  Rect Intersect(const Rect& r) const {
    return {std::max(a.x, r.a.x), std::max(a.y, r.a.y), std::min(b.x, r.b.x), std::min(b.y, r.b.y)};
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace qv::tui

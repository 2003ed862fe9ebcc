// Drawing into the screen's text cells through a view's window: coordinates are the view's
// own (0, 0 at its top-left cell), and nothing is written outside the clip rectangle, so a
// view never draws over its owner's edges.
#pragma once

#include <string_view>

#include "platform/screen/screen.h"
#include "platform/textui/colours.h"
#include "platform/textui/geometry.h"

namespace qv::tui {

class Canvas {
 public:
  // `clip` is in screen cells; `origin` is where the view's (0, 0) lies on the screen.
  Canvas(Screen& screen, Rect clip, Point origin) : screen_(screen), clip_(clip), origin_(origin) {}

  // The canvas of a part of this one, `bounds` in this canvas's coordinates.
  Canvas Sub(const Rect& bounds) const;

  void Put(int x, int y, unsigned char character, Attribute attribute);
  void Fill(const Rect& area, unsigned char character, Attribute attribute);
  // Writes `text` from (x, y); returns the columns written (clipped ones included).
  int Text(int x, int y, std::string_view text, Attribute attribute);
  // Writes a text with "~" marks: the marked character in `hot`, the rest in `normal`.
  int MarkedText(int x, int y, std::string_view text, Attribute normal, Attribute hot);

  Point origin() const { return origin_; }
  Rect clip() const { return clip_; }
  Screen& screen() const { return screen_; }

 private:
  Screen& screen_;
  Rect clip_;
  Point origin_;
};

}  // namespace qv::tui

/*
 * Draws into the screen through a view's window. Each call shifts view coordinates by origin_ and
 * writes a cell only where the result lies inside clip_, so Fill, Text and MarkedText all clip
 * cell by cell through Put. Sub hands a child view a canvas with its own origin and a narrower
 * clip.
 */
#include "platform/textui/canvas.h"

namespace qv::tui {

Canvas Canvas::Sub(const Rect& bounds) const {
  const Rect screenBounds = bounds.Moved(origin_.x, origin_.y);
  // Intersecting with the current clip keeps a child from drawing outside its parent even when the
  // child's bounds reach farther.
  return Canvas(screen_, clip_.Intersect(screenBounds), screenBounds.a);
}

void Canvas::Put(int x, int y, unsigned char character, Attribute attribute) {
  const Point p{origin_.x + x, origin_.y + y};
  if (clip_.Contains(p)) screen_.PutCell(p.x, p.y, {character, attribute});
}

void Canvas::Fill(const Rect& area, unsigned char character, Attribute attribute) {
  // The area's b corner is exclusive.
  for (int y = area.a.y; y < area.b.y; ++y) {
    for (int x = area.a.x; x < area.b.x; ++x) Put(x, y, character, attribute);
  }
}

int Canvas::Text(int x, int y, std::string_view text, Attribute attribute) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    Put(x + static_cast<int>(i), y, static_cast<unsigned char>(text[i]), attribute);
  }
  return static_cast<int>(text.size());
}

// Each "~" toggles the mark and takes no column. Example: "~F~ile" draws F in hot and "ile" in
// normal, and returns 4.
int Canvas::MarkedText(int x, int y, std::string_view text, Attribute normal, Attribute hot) {
  int column = 0;
  bool marked = false;
  for (char c : text) {
    if (c == '~') {
      marked = !marked;
      continue;
    }
    Put(x + column++, y, static_cast<unsigned char>(c), marked ? hot : normal);
  }
  return column;
}

}  // namespace qv::tui

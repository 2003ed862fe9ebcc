// A scroller: a view onto a larger area of text, scrolled by a horizontal and a vertical
// scroll bar (either may be missing) and by the keys the bars take (arrows, PgUp, PgDn,
// Home, End, Ctrl+PgUp/PgDn). Descendants draw the part of their text from delta() on.
#pragma once

#include "platform/textui/scroll_bar.h"
#include "platform/textui/view.h"

namespace qv::tui {

class Scroller : public View {
 public:
  // The bars are the caller's (usually inserted into the same window); they must outlive
  // the scroller or be taken away with it.
  Scroller(const Rect& bounds, ScrollBar* horizontal, ScrollBar* vertical);

  // The column and line shown in the top-left cell.
  Point delta() const { return delta_; }
  // The size of the whole area: columns and lines.
  Point limit() const { return limit_; }
  void SetLimit(int columns, int lines);
  void ScrollTo(int column, int line);

  bool HandleEvent(const UiEvent& event) override;
  void SetBounds(const Rect& bounds) override;

 private:
  void UpdateBars();

  ScrollBar* horizontal_;
  ScrollBar* vertical_;
  Point delta_;
  Point limit_;
};

}  // namespace qv::tui

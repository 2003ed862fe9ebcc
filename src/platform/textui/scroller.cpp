/*
 * Keeps a scroll offset (delta) over an area of limit columns and lines, and keeps the optional
 * bars in step with it. Changes made through the bars come back through their listeners, which
 * store the new offset and redraw. SetLimit, ScrollTo and SetBounds all end in UpdateBars, which
 * clamps the offset and resets each bar's range.
 */
#include "platform/textui/scroller.h"

#include <algorithm>

namespace qv::tui {

Scroller::Scroller(const Rect& bounds, ScrollBar* horizontal, ScrollBar* vertical)
    : View(bounds), horizontal_(horizontal), vertical_(vertical) {
  SetSelectable(true);
  growMode = kGrowHiX | kGrowHiY;
  // The listeners capture this, which is why the bars must not outlive the scroller while they can
  // still change.
  if (horizontal_) horizontal_->OnChange([this](int v) { delta_.x = v; DrawView(); });
  if (vertical_) vertical_->OnChange([this](int v) { delta_.y = v; DrawView(); });
}

void Scroller::UpdateBars() {
  // The largest offset still fills the view. Example: 100 lines in a view 20 high give maxY 80; a
  // shorter area gives 0.
  const int maxX = std::max(0, limit_.x - width());
  const int maxY = std::max(0, limit_.y - height());
  delta_.x = std::clamp(delta_.x, 0, maxX);
  delta_.y = std::clamp(delta_.y, 0, maxY);
  // The page step is one less than the visible size, so one line or column stays in view.
  // SetParams may call the listener, which only writes back the same offset.
  if (horizontal_) horizontal_->SetParams(delta_.x, 0, maxX, std::max(1, width() - 1), 1);
  if (vertical_) vertical_->SetParams(delta_.y, 0, maxY, std::max(1, height() - 1), 1);
  DrawView();
}

void Scroller::SetLimit(int columns, int lines) {
  limit_ = {columns, lines};
  UpdateBars();
}

void Scroller::ScrollTo(int column, int line) {
  delta_ = {column, line};
  UpdateBars();
}

void Scroller::SetBounds(const Rect& bounds) {
  View::SetBounds(bounds);
  UpdateBars();
}

bool Scroller::HandleEvent(const UiEvent& event) {
  // The vertical bar is asked first, so Up and Down go to it and Left, Right, Home and End fall
  // through to the horizontal bar.
  if (!event.IsKey() || !focused()) return false;
  if (vertical_ && vertical_->HandleKey(event.key)) return true;
  return horizontal_ && horizontal_->HandleKey(event.key);
}

}  // namespace qv::tui

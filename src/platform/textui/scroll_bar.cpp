/*
 * Draws a one-line scroll bar and turns keys and mouse clicks into new values. Every change goes
 * through SetParams, which clamps the value into [min, max], stores the steps, calls the listener
 * only when the value moved, and redraws. ThumbPosition maps the value onto the cells between the
 * two end arrows. While the thumb is dragged, the mouse handler maps the mouse position back to a
 * value, pulling events from the current event loop itself until the button is released.
 */
#include "platform/textui/scroll_bar.h"

#include <algorithm>

#include "platform/screen/keys.h"
#include "platform/textui/event_loop.h"
#include "platform/textui/key_text.h"

namespace qv::tui {

namespace {
// The characters Draw puts in the arrow, page-area and thumb cells.
constexpr unsigned char kUp = 30, kDown = 31, kLeft = 17, kRight = 16, kPage = 177, kThumb = 254;
}  // namespace

ScrollBar::ScrollBar(const Rect& bounds) : View(bounds) {
  growMode = vertical() ? (kGrowLoX | kGrowHiX | kGrowHiY) : (kGrowLoY | kGrowHiX | kGrowHiY);
}

void ScrollBar::SetParams(int value, int min, int max, int pageStep, int arrowStep) {
  // An inverted range collapses to its minimum, so min 5 with max 2 allows only the value 5.
  max = std::max(min, max);
  value = std::clamp(value, min, max);
  // The comparison uses the clamped value, so a SetRange that pushes the value inside the new
  // range also notifies the listener.
  const bool changed = value != value_;
  value_ = value;
  min_ = min;
  max_ = max;
  // Steps below one are raised to one, so an arrow or page key always moves the value when there
  // is room.
  pageStep_ = std::max(1, pageStep);
  arrowStep_ = std::max(1, arrowStep);
  if (changed && listener_) listener_(value_);
  DrawView();
}

int ScrollBar::ThumbPosition() const {
  // The thumb takes one of inner + 1 cells, from 1 to Length() - 2.
  const int inner = Length() - 3;  // cells between the arrows, less the thumb
  // With an empty range, or a bar too short for a track, the thumb sits in cell 1.
  if (max_ == min_ || inner <= 0) return 1;
  // Rounds to the nearest cell by adding half the range, and multiplies in long to avoid overflow.
  // Example: length 10 gives inner 7, and value 50 in 0..100 gives 1 + (350 + 50) / 100 = 5.
  return 1 + static_cast<int>((static_cast<long>(value_ - min_) * inner + (max_ - min_) / 2) / (max_ - min_));
}

void ScrollBar::Draw(Canvas& canvas) {
  const Attribute a = scheme().scrollBar;
  const int n = Length();
  for (int i = 0; i < n; ++i) {
    unsigned char c = kPage;
    if (i == 0) c = vertical() ? kUp : kLeft;
    else if (i == n - 1) c = vertical() ? kDown : kRight;
    else if (i == ThumbPosition()) c = kThumb;
    if (vertical()) canvas.Put(0, i, c, a);
    else canvas.Put(i, 0, c, a);
  }
}

bool ScrollBar::HandleKey(const KeyEvent& key) {
  // Plain character keys are left to the scrolled view; only keys with scan codes move the bar.
  if (!key.IsExtended()) return false;
  int to = value_;
  switch (key.scanCode) {
    // Each key is taken only by a bar of the right orientation; the others return false, so the
    // caller can offer the key to its other bar.
    case scancode::kUp: if (!vertical()) return false; to -= arrowStep_; break;
    case scancode::kDown: if (!vertical()) return false; to += arrowStep_; break;
    case scancode::kLeft: if (vertical()) return false; to -= arrowStep_; break;
    case scancode::kRight: if (vertical()) return false; to += arrowStep_; break;
    case scancode::kPgUp: if (!vertical()) return false; to -= pageStep_; break;
    case scancode::kPgDn: if (!vertical()) return false; to += pageStep_; break;
    case scancode::kCtrlPgUp: if (!vertical()) return false; to = min_; break;
    case scancode::kCtrlPgDn: if (!vertical()) return false; to = max_; break;
    case scancode::kHome: if (vertical()) return false; to = min_; break;
    case scancode::kEnd: if (vertical()) return false; to = max_; break;
    default: return false;
  }
  // SetValue clamps, so stepping past an end stops at min or max.
  SetValue(to);
  return true;
}

bool ScrollBar::HandleEvent(const UiEvent& event) {
  if (event.kind != EventKind::kMouseDown) return false;
  const Point p = ToLocal(event.mouse);
  const int at = vertical() ? p.y : p.x;
  const int thumb = ThumbPosition();
  // The end cells step by arrowStep, the track before or after the thumb by pageStep, and a press
  // on the thumb itself starts a drag.
  if (at == 0) SetValue(value_ - arrowStep_);
  else if (at == Length() - 1) SetValue(value_ + arrowStep_);
  else if (at < thumb) SetValue(value_ - pageStep_);
  else if (at > thumb) SetValue(value_ + pageStep_);
  else if (EventLoop* loop = CurrentEventLoop()) {
    // Drag the thumb until the button is released.
    for (;;) {
      // While dragging, events are read straight from the loop; any event that is not a mouse
      // event is consumed and dropped.
      const UiEvent e = loop->NextEvent();
      if (!e.IsMouse()) continue;
      const Point q = ToLocal(e.mouse);
      const int inner = std::max(1, Length() - 3);
      // The track cell from 0 to inner. Example: inner 7, range 0..100, cell 4 gives (400 + 3) / 7
      // = 57.
      const int cell = std::clamp((vertical() ? q.y : q.x) - 1, 0, inner);
      SetValue(min_ + static_cast<int>((static_cast<long>(cell) * (max_ - min_) + inner / 2) / inner));
      // Repaints after each move so the thumb follows the mouse.
      loop->Repaint();
      if (e.kind == EventKind::kMouseUp) break;
    }
  }
  // Every press counts as handled, even when no event loop is installed.
  return true;
}

}  // namespace qv::tui

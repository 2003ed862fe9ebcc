// A scroll bar: vertical when one column wide, horizontal otherwise. Arrows at the ends step
// by one, the page area by a page, and the thumb can be dragged. Whoever scrolls with it (a
// list box, a scroller) sets its range and listens for changes.
#pragma once

#include <functional>

#include "platform/textui/view.h"

namespace qv::tui {

class ScrollBar : public View {
 public:
  explicit ScrollBar(const Rect& bounds);

  bool vertical() const { return width() == 1; }
  int value() const { return value_; }
  int min() const { return min_; }
  int max() const { return max_; }
  // Sets the range and steps; the value is kept inside the range. Calls the listener when
  // the value changed.
  void SetParams(int value, int min, int max, int pageStep, int arrowStep);
  void SetValue(int value) { SetParams(value, min_, max_, pageStep_, arrowStep_); }
  void SetRange(int min, int max) { SetParams(value_, min, max, pageStep_, arrowStep_); }
  // Called with the new value after every change.
  void OnChange(std::function<void(int)> listener) { listener_ = std::move(listener); }
  // The keys a scrolled view passes on: arrows along the bar, PgUp/PgDn (vertical), Home/End
  // (horizontal), Ctrl+PgUp/PgDn (vertical ends). True when the key was one of them.
  bool HandleKey(const KeyEvent& key);

  void Draw(Canvas& canvas) override;
  bool HandleEvent(const UiEvent& event) override;

 private:
  int Length() const { return vertical() ? height() : width(); }
  int ThumbPosition() const;

  int value_ = 0;
  int min_ = 0;
  int max_ = 0;
  int pageStep_ = 1;
  int arrowStep_ = 1;
  std::function<void(int)> listener_;
};

}  // namespace qv::tui

/*
 * Shows a scrolling column of strings with one focused item, kept between 0 and range minus one.
 * FocusItem is the one place that limits the focus, moves the top row, updates the scroll bar and
 * calls the focus listener. Construction, SetItems, SetRange, the bar's change callback, keys and
 * clicks all pass through it. Choosing an item broadcasts kCmListItemSelected to the owner.
 */
#include "platform/textui/list_box.h"

#include <algorithm>

#include "platform/screen/keys.h"
#include "platform/textui/group.h"
#include "platform/textui/key_text.h"

namespace qv::tui {

ListBox::ListBox(const Rect& bounds, ScrollBar* bar, StringCollection items)
    : View(bounds), bar_(bar), items_(std::move(items)) {
  SetSelectable(true);
  // Values equal to the focused item are ignored, so the bar's own change made by FocusItem's
  // SetValue does not call FocusItem again.
  if (bar_) bar_->OnChange([this](int v) { if (v != focused_) FocusItem(v); });
  SetRange(items_.size());
}

void ListBox::SetItems(StringCollection items) {
  items_ = std::move(items);
  focused_ = 0;
  top_ = 0;
  SetRange(items_.size());
}

void ListBox::SetRange(int range) {
  range_ = std::max(0, range);
  if (bar_) bar_->SetParams(std::min(focused_, std::max(0, range_ - 1)), 0, std::max(0, range_ - 1),
                            std::max(1, height() - 1), 1);
  FocusItem(focused_);
}

void ListBox::FocusItem(int index) {
  const int previous = focused_;
  // E.g. height 5, range 20, top 3, index 12: since 12 is at least 3+5, top becomes 8. The final
  // limit keeps top at or below range minus height (15), so the last page stays full.
  focused_ = range_ == 0 ? 0 : std::clamp(index, 0, range_ - 1);
  if (focused_ < top_) top_ = focused_;
  if (focused_ >= top_ + height()) top_ = focused_ - height() + 1;
  top_ = std::max(0, std::min(top_, std::max(0, range_ - height())));
  if (bar_ && bar_->value() != focused_) bar_->SetValue(focused_);
  // The listener hears only real changes in a non-empty list.
  if (focused_ != previous && focusListener_ && range_ > 0) focusListener_(focused_);
  DrawView();
}

void ListBox::SelectItem(int index) {
  if (owner() != nullptr) owner()->HandleEvent(UiEvent::Broadcast(kCmListItemSelected, this));
  (void)index;
}

void ListBox::Draw(Canvas& canvas) {
  const ColourScheme& s = scheme();
  canvas.Fill(extent(), ' ', s.listNormal);
  for (int row = 0; row < height(); ++row) {
    const int index = top_ + row;
    // Rows stop at the range or at the end of the collection, whichever comes first, because
    // SetRange can be set apart from the items.
    if (index >= range_ || index >= items_.size()) break;
    Attribute a = s.listNormal;
    if (index == focused_) a = focused() ? s.listFocused : s.listSelected;
    canvas.Fill(Rect(0, row, width(), row + 1), ' ', a);
    canvas.Text(1, row, items_.at(index), a);
  }
}

bool ListBox::HandleEvent(const UiEvent& event) {
  if (event.kind == EventKind::kMouseDown) {
    const int index = top_ + ToLocal(event.mouse).y;
    if (index < range_) {
      FocusItem(index);
      if (event.doubleClick) SelectItem(index);
    }
    return true;
  }
  if (!event.IsKey() || !focused()) return false;
  const KeyEvent& k = event.key;
  if (k.character == ' ' && range_ > 0) {
    SelectItem(focused_);
    return true;
  }
  if (!k.IsExtended()) return false;
  switch (k.scanCode) {
    case scancode::kUp: FocusItem(focused_ - 1); return true;
    case scancode::kDown: FocusItem(focused_ + 1); return true;
    // A page moves one row less than the height, so one item of the old page stays in view.
    case scancode::kPgUp: FocusItem(focused_ - (height() - 1)); return true;
    case scancode::kPgDn: FocusItem(focused_ + (height() - 1)); return true;
    case scancode::kHome: case scancode::kCtrlPgUp: FocusItem(0); return true;
    case scancode::kEnd: case scancode::kCtrlPgDn: FocusItem(range_ - 1); return true;
    default: return false;
  }
}

}  // namespace qv::tui

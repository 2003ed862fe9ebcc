/*
 * Lays out items in columns as tall as the view, and moves and presses the focus by arrows, Space,
 * clicks and hotkeys. Cluster keeps the texts, an enabled flag per item and the focused index; the
 * subclasses' PressItem and Marked decide what a press does and which marks show. RadioButtons
 * store the pressed index; CheckBoxes toggle bit i of a 32-bit value.
 */
#include "platform/textui/cluster.h"

#include <algorithm>
#include <cstdlib>

#include "platform/screen/keys.h"
#include "platform/textui/group.h"
#include "platform/textui/key_text.h"

namespace qv::tui {

Cluster::Cluster(const Rect& bounds, std::vector<std::string> items)
    : View(bounds), items_(std::move(items)), enabled_(items_.size(), true) {
  SetSelectable(true);
}

void Cluster::SetFocusedItem(int item) {
  if (item >= 0 && item < itemCount()) focusedItem_ = item;
  DrawView();
}

void Cluster::SetItemEnabled(int item, bool enabled) {
  if (item < 0 || item >= itemCount()) return;
  enabled_[item] = enabled;
  // Disabling the focused item moves the focus on to the next enabled item.
  if (!enabled && focusedItem_ == item) MoveFocus(1);
  DrawView();
}

bool Cluster::itemEnabled(int item) const { return item >= 0 && item < itemCount() && enabled_[item]; }

// Column c holds items c*rows up to (c+1)*rows-1, where rows is the height but at least 1, so a
// zero-height cluster still lays out in one row.
int Cluster::ColumnWidth(int column) const {
  const int rows = std::max(1, height());
  int widest = 0;
  for (int i = column * rows; i < std::min(itemCount(), (column + 1) * rows); ++i) {
    widest = std::max(widest, DisplayLength(items_[i]));
  }
  return widest + 6;  // " ( ) " before the text, a blank after it
}

// Example: with height 3, item 4 is in column 4/3 = 1 and row 4%3 = 1, so its x is the width of
// column 0.
Point Cluster::ItemPosition(int item) const {
  const int rows = std::max(1, height());
  int x = 0;
  for (int column = 0; column < item / rows; ++column) x += ColumnWidth(column);
  return {x, item % rows};
}

int Cluster::ItemAt(Point local) const {
  for (int i = 0; i < itemCount(); ++i) {
    const Point p = ItemPosition(i);
    if (local.y == p.y && local.x >= p.x && local.x < p.x + ColumnWidth(i / std::max(1, height()))) return i;
  }
  return -1;
}

void Cluster::Draw(Canvas& canvas) {
  const ColourScheme& s = scheme();
  canvas.Fill(extent(), ' ', s.clusterNormal);
  const char* brackets = Brackets();
  for (int i = 0; i < itemCount(); ++i) {
    const Point p = ItemPosition(i);
    // A disabled item stays grey even when focused; hotkey letters are highlighted only on enabled
    // items.
    Attribute normal = s.clusterNormal;
    if (!enabled_[i]) normal = s.clusterDisabled;
    else if (focused() && i == focusedItem_) normal = s.clusterSelected;
    const Attribute hot = enabled_[i] ? s.clusterShortcut : normal;
    const int w = ColumnWidth(i / std::max(1, height()));
    canvas.Fill(Rect(p.x, p.y, p.x + w, p.y + 1), ' ', normal);
    canvas.Text(p.x + 1, p.y, brackets, normal);
    if (Marked(i)) canvas.Put(p.x + 2, p.y, MarkCharacter(), normal);
    canvas.MarkedText(p.x + 5, p.y, items_[i], normal, hot);
  }
}

std::optional<Point> Cluster::CursorPosition() const {
  const Point p = ItemPosition(focusedItem_);
  return Point{p.x + 2, p.y};
}

// Scans the next n positions in the direction of `step`, wrapping by a double modulo: 5 items,
// focus 0, step -1 gives ((-1)%5+5)%5 = 4. With no enabled item, or no items, the focus stays.
void Cluster::MoveFocus(int step) {
  const int n = itemCount();
  for (int tries = 1; tries <= n; ++tries) {
    const int i = ((focusedItem_ + step * tries) % n + n) % n;
    if (enabled_[i]) {
      focusedItem_ = i;
      return;
    }
  }
}

bool Cluster::HandleEvent(const UiEvent& event) {
  if (event.kind == EventKind::kMouseDown) {
    const int i = ItemAt(ToLocal(event.mouse));
    if (i >= 0 && enabled_[i]) {
      focusedItem_ = i;
      PressItem(i);
      DrawView();
    }
    return true;
  }
  if (!event.IsKey() || itemCount() == 0) return false;
  const KeyEvent& k = event.key;
  // Arrows and Space work only outside the owner's post-process phase; hotkeys are tried in both.
  const bool postProcess = owner() != nullptr && owner()->phase() == Phase::kPostProcess;
  if (!postProcess) {
    const int rows = std::max(1, height());
    int step = 0;
    if (IsExtendedKey(k, scancode::kDown)) step = 1;
    else if (IsExtendedKey(k, scancode::kUp)) step = -1;
    else if (IsExtendedKey(k, scancode::kRight)) step = rows;
    else if (IsExtendedKey(k, scancode::kLeft)) step = -rows;
    if (step != 0) {
      // Left and Right jump a whole column; where that would leave the items they step by one
      // instead: 7 items, height 3, focus 5, Right gives 8, so the step becomes 1.
      if (std::abs(step) > 1 && (focusedItem_ + step < 0 || focusedItem_ + step >= itemCount())) step = step > 0 ? 1 : -1;
      MoveFocus(step);
      // Radio buttons follow the focus, as they do everywhere.
      if (PressOnMove()) PressItem(focusedItem_);
      DrawView();
      return true;
    }
    if (k.character == ' ') {
      if (enabled_[focusedItem_]) PressItem(focusedItem_);
      DrawView();
      return true;
    }
  }
  for (int i = 0; i < itemCount(); ++i) {
    if (enabled_[i] && IsHotkey(k, HotkeyOf(items_[i]), postProcess || focused())) {
      Select();
      focusedItem_ = i;
      PressItem(i);
      DrawView();
      return true;
    }
  }
  return false;
}

RadioButtons::RadioButtons(const Rect& bounds, std::vector<std::string> items) : Cluster(bounds, std::move(items)) {}

void RadioButtons::SetValue(int value) {
  value_ = value >= 0 && value < itemCount() ? value : -1;
  if (value_ >= 0) SetFocusedItem(value_);
  DrawView();
}

CheckBoxes::CheckBoxes(const Rect& bounds, std::vector<std::string> items) : Cluster(bounds, std::move(items)) {}

void CheckBoxes::SetValue(std::uint32_t value) {
  value_ = value;
  DrawView();
}

void CheckBoxes::SetChecked(int item, bool checked) {
  // Items from 32 on have no bit in the value and are ignored.
  if (item < 0 || item >= 32) return;
  if (checked) value_ |= 1U << item;
  else value_ &= ~(1U << item);
  DrawView();
}

}  // namespace qv::tui

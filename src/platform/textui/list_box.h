// A list box: one column of strings from its collection, with a vertical scroll bar. Up,
// Down, PgUp, PgDn, Home, End (and Ctrl+PgUp/PgDn) move the focused item, which the list
// keeps in view; a click focuses an item, a double click or Enter selects it (SelectItem,
// which by default tells the owner with a broadcast kCmListItemSelected carrying the list).
#pragma once

#include <functional>

#include "platform/textui/scroll_bar.h"
#include "platform/textui/string_collection.h"
#include "platform/textui/view.h"

namespace qv::tui {

inline constexpr Command kCmListItemSelected = 61;

class ListBox : public View {
 public:
  // `bar` may be nullptr; it must outlive the list or be taken away with it.
  ListBox(const Rect& bounds, ScrollBar* bar, StringCollection items = StringCollection());

  StringCollection& items() { return items_; }
  const StringCollection& items() const { return items_; }
  void SetItems(StringCollection items);
  // How many items the list shows; call after changing items() directly.
  void SetRange(int range);
  int range() const { return range_; }
  int focusedItem() const { return focused_; }
  int topItem() const { return top_; }
  // Focuses item `index` (limited to the range) and scrolls it into view.
  void FocusItem(int index);
  // Called whenever the focused item changes.
  void OnFocusChange(std::function<void(int)> listener) { focusListener_ = std::move(listener); }
  virtual void SelectItem(int index);

  void Draw(Canvas& canvas) override;
  bool HandleEvent(const UiEvent& event) override;

 private:
  ScrollBar* bar_;
  StringCollection items_;
  int range_ = 0;
  int focused_ = 0;
  int top_ = 0;
  std::function<void(int)> focusListener_;
};

}  // namespace qv::tui

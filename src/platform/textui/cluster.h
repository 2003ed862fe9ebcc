// A cluster: a box of items with hotkeys, arranged in columns as tall as the box. The arrows
// move between the items that are not disabled, Space or a click presses the focused item,
// the hotkey of an item focuses and presses it. Radio buttons and check boxes say what a
// press does and how an item is marked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/textui/view.h"

namespace qv::tui {

class Cluster : public View {
 public:
  Cluster(const Rect& bounds, std::vector<std::string> items);

  int itemCount() const { return static_cast<int>(items_.size()); }
  const std::string& item(int i) const { return items_[i]; }
  // The item with the focus inside the cluster.
  int focusedItem() const { return focusedItem_; }
  void SetFocusedItem(int item);
  // Items can be disabled one by one: they are greyed and cannot be pressed.
  void SetItemEnabled(int item, bool enabled);
  bool itemEnabled(int item) const;

  void Draw(Canvas& canvas) override;
  bool HandleEvent(const UiEvent& event) override;
  std::optional<Point> CursorPosition() const override;

 protected:
  // What pressing item `item` does.
  virtual void PressItem(int item) = 0;
  // Whether item `item` is marked (pressed radio button, checked box).
  virtual bool Marked(int item) const = 0;
  // The marker's frame, "( )" or "[ ]", and the mark it shows when marked.
  virtual const char* Brackets() const = 0;
  virtual unsigned char MarkCharacter() const = 0;
  // Whether moving the focus with the arrows also presses the item (radio buttons).
  virtual bool PressOnMove() const { return false; }

 private:
  Point ItemPosition(int item) const;
  int ColumnWidth(int column) const;
  int ItemAt(Point local) const;
  void MoveFocus(int step);

  std::vector<std::string> items_;
  std::vector<bool> enabled_;
  int focusedItem_ = 0;
};

// Radio buttons: exactly one item pressed (or none, value -1, until the user presses one).
class RadioButtons : public Cluster {
 public:
  RadioButtons(const Rect& bounds, std::vector<std::string> items);
  int value() const { return value_; }
  // Presses item `value` (-1: none) and gives it the focus inside the cluster.
  void SetValue(int value);

 protected:
  void PressItem(int item) override { SetValue(item); }
  bool Marked(int item) const override { return item == value_; }
  const char* Brackets() const override { return "( )"; }
  unsigned char MarkCharacter() const override { return 7; }  // bullet
  bool PressOnMove() const override { return true; }

 private:
  int value_ = -1;
};

// Check boxes: each item on or off; the value holds item i in bit i.
class CheckBoxes : public Cluster {
 public:
  CheckBoxes(const Rect& bounds, std::vector<std::string> items);
  std::uint32_t value() const { return value_; }
  void SetValue(std::uint32_t value);
  bool Checked(int item) const { return (value_ >> item) & 1U; }
  void SetChecked(int item, bool checked);

 protected:
  void PressItem(int item) override { SetChecked(item, !Checked(item)); }
  bool Marked(int item) const override { return Checked(item); }
  const char* Brackets() const override { return "[ ]"; }
  unsigned char MarkCharacter() const override { return 'X'; }

 private:
  std::uint32_t value_ = 0;
};

}  // namespace qv::tui

// The status line on the bottom line: keys with their texts ("~Alt+X~ Exit"), each sending
// its command when pressed or clicked. Items with an empty text are keys without a place on
// the line (F10 opening the menu). Keys of disabled commands are greyed and send nothing.
// The status line sees every key before the views do, dialogs included.
#pragma once

#include <string>
#include <vector>

#include "platform/screen/events.h"
#include "platform/textui/view.h"

namespace qv::tui {

struct StatusItem {
  std::string text;  // the part between "~" is highlighted; empty: not shown
  KeyEvent key;
  tui::Command command = kCmNone;
};

class StatusLine : public View {
 public:
  StatusLine(const Rect& bounds, std::vector<StatusItem> items);

  const std::vector<StatusItem>& items() const { return items_; }
  void SetItems(std::vector<StatusItem> items);
  // The enabled command of the key, or kCmNone.
  tui::Command CommandForKey(const KeyEvent& key) const;

  void Draw(Canvas& canvas) override;
  bool HandleEvent(const UiEvent& event) override;

 private:
  int ItemAt(Point screen) const;

  std::vector<StatusItem> items_;
};

}  // namespace qv::tui

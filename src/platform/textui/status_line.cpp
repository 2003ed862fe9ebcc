/*
 * Holds the status items, maps keys to enabled commands, and draws the items left to right. Draw
 * and ItemAt walk the items in the same order, skip those with empty texts, and advance by length
 * + 2, so a click lands on the item drawn there. Commands are sent by posting them to the event
 * loop.
 */
#include "platform/textui/status_line.h"

#include "platform/textui/command_set.h"
#include "platform/textui/event_loop.h"
#include "platform/textui/key_text.h"

namespace qv::tui {

StatusLine::StatusLine(const Rect& bounds, std::vector<StatusItem> items)
    : View(bounds), items_(std::move(items)) {
  growMode = kGrowLoY | kGrowHiX | kGrowHiY;
}

void StatusLine::SetItems(std::vector<StatusItem> items) {
  items_ = std::move(items);
  DrawView();
}

tui::Command StatusLine::CommandForKey(const KeyEvent& key) const {
  for (const StatusItem& item : items_) {
    // The first enabled match wins; a later item with the same key acts only while the earlier
    // one's command is disabled.
    if (SameKey(key, item.key) && CommandEnabled(item.command)) return item.command;
  }
  return kCmNone;
}

void StatusLine::Draw(Canvas& canvas) {
  canvas.Fill(extent(), ' ', AppColours::kMenuNormal);
  int x = 0;
  for (const StatusItem& item : items_) {
    if (item.text.empty()) continue;
    const bool enabled = CommandEnabled(item.command);
    const Attribute normal = enabled ? AppColours::kMenuNormal : AppColours::kMenuDisabled;
    const Attribute hot = enabled ? AppColours::kMenuShortcut : AppColours::kMenuDisabled;
    const int length = DisplayLength(item.text);
    // An item that would reach the last column ends the drawing; the items after it are not shown.
    if (x + length >= width()) break;
    // Each item takes one blank, its text and one more blank, so an item of length 10 at x covers
    // x..x+11 and the next starts at x+12.
    canvas.MarkedText(x + 1, 0, item.text, normal, hot);
    x += length + 2;
  }
}

int StatusLine::ItemAt(Point screen) const {
  const Point p = ToLocal(screen);
  int x = 0;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (items_[i].text.empty()) continue;
    const int length = DisplayLength(items_[i].text);
    if (p.x >= x && p.x < x + length + 2) return i;
    x += length + 2;
  }
  return -1;
}

bool StatusLine::HandleEvent(const UiEvent& event) {
  if (event.kind == EventKind::kMouseDown) {
    const int i = ItemAt(event.mouse);
    // A press on no item or on a disabled one posts nothing but is still consumed.
    if (i >= 0 && CommandEnabled(items_[i].command)) PostCommand(items_[i].command);
    return true;
  }
  return false;
}

}  // namespace qv::tui

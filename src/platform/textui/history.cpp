/*
 * Keeps numbered history lists in a map that lives for the whole run, with the newest entry at the
 * front of each deque. A History button opens its list in a popup window that the program runs
 * modally, placed under the input line, and writes the chosen entry back into that line. It also
 * records the line's text when the kCmRecordHistory broadcast arrives.
 */
#include "platform/textui/history.h"

#include <algorithm>
#include <deque>
#include <map>

#include "platform/screen/keys.h"
#include "platform/textui/dialog.h"
#include "platform/textui/input_line.h"
#include "platform/textui/key_text.h"
#include "platform/textui/list_box.h"
#include "platform/textui/program.h"

namespace qv::tui {

namespace {

std::map<int, std::deque<std::string>>& Lists() {
  static std::map<int, std::deque<std::string>> lists;
  return lists;
}

// The popup: a frameless list window that ends with OK on Enter or a double click.
class HistoryPopup : public Window {
 public:
  HistoryPopup(const Rect& bounds, int id) : Window(bounds, "", 0, WindowPalette::kCyan) {
    SetFlags(kWindowClose);
    SetTileable(false);
    StringCollection entries;
    // The list is filled newest first, so the focused row index is the same index HistoryEntry
    // takes.
    for (int i = 0; i < HistoryCount(id); ++i) entries.Insert(HistoryEntry(id, i));
    bar_ = Add<ScrollBar>(Rect(width() - 1, 1, width(), height() - 1));
    list_ = Add<ListBox>(Rect(1, 1, width() - 1, height() - 1), bar_, std::move(entries));
    list_->Select();
  }
  int chosen() const { return list_->focusedItem(); }
  bool HandleEvent(const UiEvent& event) override {
    // Enter and Esc are caught before the list sees them, so either one ends the popup at once.
    if (event.IsKey() && IsEnter(event.key)) {
      EndModal(kCmOK);
      return true;
    }
    if (event.IsKey() && IsEsc(event.key)) {
      EndModal(kCmCancel);
      return true;
    }
    if (event.kind == EventKind::kBroadcast && event.command == kCmListItemSelected) {
      EndModal(kCmOK);
      return true;
    }
    if (event.kind == EventKind::kMouseDown && !ContainsMouse(event.mouse)) {
      EndModal(kCmCancel);
      return true;
    }
    return Window::HandleEvent(event);
  }

 private:
  ScrollBar* bar_;
  ListBox* list_;
};

}  // namespace

void HistoryAdd(int id, const std::string& text) {
  if (text.empty()) return;
  auto& list = Lists()[id];
  // Example: with the list [b, a], adding a gives [a, b]; the oldest entries fall off past
  // kHistoryLimit.
  list.erase(std::remove(list.begin(), list.end(), text), list.end());
  list.push_front(text);
  while (static_cast<int>(list.size()) > kHistoryLimit) list.pop_back();
}

int HistoryCount(int id) {
  const auto it = Lists().find(id);
  return it == Lists().end() ? 0 : static_cast<int>(it->second.size());
}

std::string HistoryEntry(int id, int index) {
  const auto it = Lists().find(id);
  if (it == Lists().end() || index < 0 || index >= static_cast<int>(it->second.size())) return {};
  return it->second[index];
}

void ClearHistories() { Lists().clear(); }

History::History(const Rect& bounds, InputLine* link, int historyId)
    : View(bounds), link_(link), historyId_(historyId) {}

void History::Draw(Canvas& canvas) {
  const ColourScheme& s = scheme();
  canvas.Put(0, 0, 222, s.historySides);  // right half block
  canvas.Put(1, 0, 25, s.historyArrow);   // arrow down
  canvas.Put(2, 0, 221, s.historySides);  // left half block
}

void History::OpenList() {
  Program* program = Program::Current();
  if (program == nullptr || link_ == nullptr || HistoryCount(historyId_) == 0) return;
  // Below the input line, as wide as it and the button, inside the desktop.
  const Point origin = link_->ScreenOrigin();
  const Point desktopOrigin = program->desktop().ScreenOrigin();
  // The popup is one column wider than the line plus the button, with one extra row above and
  // below the entries: 3 entries give 5 rows, and 12 entries give 9.
  const int w = link_->width() + width() + 1;
  const int h = std::min(HistoryCount(historyId_), 7) + 2;
  int x = origin.x - desktopOrigin.x - 1;
  int y = origin.y - desktopOrigin.y + 1;
  // The std::max keeps the upper bound of std::clamp at 0 or more when the popup is larger than
  // the desktop, since clamp needs low <= high.
  x = std::clamp(x, 0, std::max(0, program->desktop().width() - w));
  y = std::clamp(y, 0, std::max(0, program->desktop().height() - h));
  HistoryPopup popup(Rect(x, y, x + w, y + h), historyId_);
  if (program->ExecView(popup, false) == kCmOK) {
    link_->SetData(HistoryEntry(historyId_, popup.chosen()));
    link_->SelectAll();
  }
  // The line gets the focus back whether or not an entry was chosen.
  link_->Select();
}

bool History::HandleEvent(const UiEvent& event) {
  if (event.kind == EventKind::kMouseDown) {
    OpenList();
    return true;
  }
  if (event.kind == EventKind::kBroadcast && event.command == kCmRecordHistory) {
    if (link_ != nullptr) HistoryAdd(historyId_, link_->data());
    return false;
  }
  // Down in the linked line opens the list.
  if (event.IsKey() && link_ != nullptr && link_->focused() && IsExtendedKey(event.key, scancode::kDown)) {
    OpenList();
    return true;
  }
  return false;
}

}  // namespace qv::tui

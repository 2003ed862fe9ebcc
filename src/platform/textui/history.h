// History lists, kept by number for the whole run: what was typed into an input line that
// has a history (the file dialogs, ...) is remembered when its dialog ends with anything but
// Cancel, newest first, without repeats. The History view is the small button right of
// its input line: a click, or Down in the input line, opens the list; the chosen entry goes
// into the line.
#pragma once

#include <string>
#include <vector>

#include "platform/textui/view.h"

namespace qv::tui {

class InputLine;

// Adds `text` to list `id` (newest first; an equal older entry moves up; empty text is not
// kept; at most kHistoryLimit entries).
inline constexpr int kHistoryLimit = 20;
void HistoryAdd(int id, const std::string& text);
int HistoryCount(int id);
// Entry `index` of list `id`, newest first; empty when there is none.
std::string HistoryEntry(int id, int index);
// Forgets every list (for tests).
void ClearHistories();

class History : public View {
 public:
  History(const Rect& bounds, InputLine* link, int historyId);

  int historyId() const { return historyId_; }
  // Shows the list below the input line; the chosen entry goes into the line.
  void OpenList();

  void Draw(Canvas& canvas) override;
  bool HandleEvent(const UiEvent& event) override;

 private:
  InputLine* link_;
  int historyId_;
};

}  // namespace qv::tui

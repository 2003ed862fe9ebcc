/*
 * Edits one line of text held in data_, tracking the cursor, a selection from selStart_ to selEnd_
 * grown from anchor_, and firstPos_, the first character shown. Typing goes through Insert, which
 * builds the whole result and commits it only if it fits maxLength_ and the validator accepts it.
 * Cursor moves go through MoveCursor, and every handled event ends with ScrollToCursor and a
 * redraw. Columns 0 and width-1 are kept for the scroll arrows, so the text starts in column 1.
 */
#include "platform/textui/input_line.h"

#include <algorithm>

#include "platform/screen/keys.h"
#include "platform/textui/key_text.h"

namespace qv::tui {

namespace {
constexpr unsigned char kLeftArrow = 17;
constexpr unsigned char kRightArrow = 16;
constexpr unsigned char kCtrlY = 25;
}  // namespace

InputLine::InputLine(const Rect& bounds, int maxLength, std::unique_ptr<Validator> validator)
    : View(bounds), maxLength_(maxLength), validator_(std::move(validator)) {
  SetSelectable(true);
}

void InputLine::SetData(std::string text) {
  if (static_cast<int>(text.size()) > maxLength_) text.resize(maxLength_);
  data_ = std::move(text);
  cursor_ = static_cast<int>(data_.size());
  selStart_ = selEnd_ = anchor_ = cursor_;
  firstPos_ = 0;
  ScrollToCursor();
  DrawView();
}

void InputLine::SelectAll() {
  selStart_ = 0;
  selEnd_ = static_cast<int>(data_.size());
  // Anchoring at 0 makes a later Shift+cursor key grow or shrink the selection from the start of
  // the text.
  anchor_ = 0;
  cursor_ = selEnd_;
  ScrollToCursor();
  DrawView();
}

void InputLine::FocusChanged(bool focused) {
  // Losing the focus drops the selection and leaves the cursor where it is.
  if (focused) SelectAll();
  else selStart_ = selEnd_ = cursor_;
}

void InputLine::ScrollToCursor() {
  // Example: width 12 gives room 10; cursor 25 with firstPos_ 0 sets firstPos_ to 15, and the
  // cursor shows in column 1 + 25 - 15 = 11, the last cell.
  const int room = std::max(1, width() - 2);
  if (cursor_ < firstPos_) firstPos_ = cursor_;
  // The cursor may stand in the last cell, just after the text shown.
  if (cursor_ - firstPos_ > room) firstPos_ = cursor_ - room;
  firstPos_ = std::max(0, std::min(firstPos_, static_cast<int>(data_.size())));
}

void InputLine::Draw(Canvas& canvas) {
  const ColourScheme& s = scheme();
  canvas.Fill(extent(), ' ', s.inputNormal);
  const int room = width() - 2;
  for (int i = 0; i < room && firstPos_ + i < static_cast<int>(data_.size()); ++i) {
    const int index = firstPos_ + i;
    const bool inSelection = focused() && index >= selStart_ && index < selEnd_;
    canvas.Put(1 + i, 0, static_cast<unsigned char>(data_[index]), inSelection ? s.inputSelected : s.inputNormal);
  }
  if (firstPos_ > 0) canvas.Put(0, 0, kLeftArrow, s.inputArrows);
  if (static_cast<int>(data_.size()) - firstPos_ > room) canvas.Put(width() - 1, 0, kRightArrow, s.inputArrows);
}

std::optional<Point> InputLine::CursorPosition() const { return Point{1 + cursor_ - firstPos_, 0}; }

void InputLine::DeleteSelection() {
  if (!HasSelection()) return;
  data_.erase(selStart_, selEnd_ - selStart_);
  cursor_ = selStart_;
  selEnd_ = selStart_;
}

bool InputLine::Insert(const std::string& text) {
  std::string candidate = data_;
  int at = cursor_;
  if (HasSelection()) {
    candidate.erase(selStart_, selEnd_ - selStart_);
    at = selStart_;
  }
  // Overwrite replaces as many characters as are typed, fewer near the end of the text, where the
  // rest is appended; a selection is replaced by plain insertion.
  if (overwrite_ && !HasSelection()) {
    candidate.replace(at, std::min<std::size_t>(text.size(), candidate.size() - at), text);
  } else {
    candidate.insert(at, text);
  }
  // A refused result leaves the text, cursor and selection as they were.
  if (static_cast<int>(candidate.size()) > maxLength_) return false;
  if (validator_ && !validator_->IsValidInput(candidate)) return false;
  data_ = std::move(candidate);
  cursor_ = at + static_cast<int>(text.size());
  selStart_ = selEnd_ = anchor_ = cursor_;
  return true;
}

void InputLine::MoveCursor(int to, bool extend) {
  to = std::clamp(to, 0, static_cast<int>(data_.size()));
  if (extend) {
    // Example: with the cursor at 3, Shift+Right twice gives anchor 3 and selection 3..5; three
    // Shift+Left then give cursor 2 and selection 2..3.
    if (!HasSelection()) anchor_ = cursor_;
    cursor_ = to;
    selStart_ = std::min(anchor_, cursor_);
    selEnd_ = std::max(anchor_, cursor_);
  } else {
    cursor_ = to;
    selStart_ = selEnd_ = anchor_ = cursor_;
  }
}

bool InputLine::HandleEvent(const UiEvent& event) {
  if (event.kind == EventKind::kMouseDown) {
    const Point p = ToLocal(event.mouse);
    // A press on an edge arrow scrolls by one character instead of moving the cursor; elsewhere
    // the column maps to a text position, which MoveCursor clamps.
    if (p.x == 0 && firstPos_ > 0) --firstPos_;
    else if (p.x == width() - 1 && static_cast<int>(data_.size()) - firstPos_ > width() - 2) ++firstPos_;
    else MoveCursor(firstPos_ + p.x - 1, false);
    if (event.doubleClick) SelectAll();
    DrawView();
    return true;
  }
  if (!event.IsKey() || !focused()) return false;
  const KeyEvent& k = event.key;
  const bool shift = HasShift(k);
  const int length = static_cast<int>(data_.size());
  bool handled = true;
  if (k.IsExtended()) {
    switch (k.scanCode) {
      case scancode::kLeft: MoveCursor(cursor_ - 1, shift); break;
      case scancode::kRight: MoveCursor(cursor_ + 1, shift); break;
      case scancode::kHome: MoveCursor(0, shift); break;
      case scancode::kEnd: MoveCursor(length, shift); break;
      case scancode::kCtrlLeft: {
        // Example: in "ab cd" with the cursor at 5, Ctrl+Left goes to 3, then to 0.
        int i = cursor_;
        while (i > 0 && data_[i - 1] == ' ') --i;
        while (i > 0 && data_[i - 1] != ' ') --i;
        MoveCursor(i, shift);
        break;
      }
      case scancode::kCtrlRight: {
        int i = cursor_;
        while (i < length && data_[i] != ' ') ++i;
        while (i < length && data_[i] == ' ') ++i;
        MoveCursor(i, shift);
        break;
      }
      case scancode::kDel:
        if (HasSelection()) DeleteSelection();
        else if (cursor_ < length) data_.erase(cursor_, 1);
        selStart_ = selEnd_ = anchor_ = cursor_;
        break;
      case scancode::kIns: overwrite_ = !overwrite_; break;
      // Keys left unhandled, such as Down, return false so the group can offer them to other
      // views.
      default: handled = false;
    }
  } else if (k.character == '\b') {
    if (HasSelection()) DeleteSelection();
    else if (cursor_ > 0) data_.erase(--cursor_, 1);
    selStart_ = selEnd_ = anchor_ = cursor_;
  } else if (k.character == kCtrlY) {
    data_.clear();
    MoveCursor(0, false);
  } else if (IsPrintable(k)) {
    Insert(std::string(1, static_cast<char>(k.character)));
  } else {
    handled = false;
  }
  if (handled) {
    ScrollToCursor();
    DrawView();
  }
  return handled;
}

bool InputLine::Valid(Command command) {
  if (command == kCmCancel || command == kCmValid || !validator_ || validator_->IsValid(data_)) return true;
  Select();
  validator_->Error();
  return false;
}

}  // namespace qv::tui

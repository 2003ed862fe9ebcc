// An input line: one line of text of at most `maxLength` characters in a field that may be
// narrower (the text scrolls sideways; arrows at the edges show that more is hidden).
// Keys: Left, Right, Home, End, Ctrl+Left/Right (words), Backspace, Del, Ins (insert or
// overwrite), Ctrl+Y (clear); Shift with the cursor keys selects, and typing replaces the
// selection. Focusing the line by Tab selects the whole text. A validator refuses
// characters as they are typed and checks the final value when the dialog closes.
#pragma once

#include <memory>
#include <string>

#include "platform/textui/validators.h"
#include "platform/textui/view.h"

namespace qv::tui {

class InputLine : public View {
 public:
  InputLine(const Rect& bounds, int maxLength, std::unique_ptr<Validator> validator = nullptr);

  const std::string& data() const { return data_; }
  // Sets the text (cut to the maximum length), cursor at its end, nothing selected.
  void SetData(std::string text);
  int maxLength() const { return maxLength_; }
  Validator* validator() const { return validator_.get(); }
  void SetValidator(std::unique_ptr<Validator> validator) { validator_ = std::move(validator); }
  void SelectAll();
  int cursor() const { return cursor_; }
  int selectionStart() const { return selStart_; }
  int selectionEnd() const { return selEnd_; }

  void Draw(Canvas& canvas) override;
  bool HandleEvent(const UiEvent& event) override;
  // With a validator, any command but Cancel needs a valid value: otherwise the validator
  // reports and the line takes the focus.
  bool Valid(Command command) override;
  std::optional<Point> CursorPosition() const override;
  void FocusChanged(bool focused) override;

 private:
  bool Insert(const std::string& text);
  void DeleteSelection();
  void MoveCursor(int to, bool extend);
  void ScrollToCursor();
  bool HasSelection() const { return selStart_ < selEnd_; }

  std::string data_;
  int maxLength_;
  std::unique_ptr<Validator> validator_;
  int cursor_ = 0;
  int firstPos_ = 0;  // first character shown
  int selStart_ = 0;
  int selEnd_ = 0;
  int anchor_ = 0;    // where a Shift selection started
  bool overwrite_ = false;
};

}  // namespace qv::tui

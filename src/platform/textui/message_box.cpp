/*
 * Builds a modal dialog with laid-out text and a row of buttons picked by flag bits, sized from
 * both, and runs it through the current Program's ExecView. ErrorBox and WarningBox wrap it with
 * one OK button and centred lines.
 */
#include "platform/textui/message_box.h"

#include <algorithm>
#include <vector>

#include "platform/textui/button.h"
#include "platform/textui/dialog.h"
#include "platform/textui/program.h"
#include "platform/textui/static_text.h"

namespace qv::tui {

namespace {

constexpr int kMinWidth = 40;
constexpr int kMaxWidth = 76;
constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;

const char* TitleOf(std::uint16_t flags) {
  // Only the low byte holds the kind, so button bits are masked off. Any unknown kind falls back
  // to Warning.
  switch (flags & 0x00FF) {
    case kMessageError: return "Error";
    case kMessageInformation: return "Information";
    case kMessageConfirmation: return "Confirm";
    default: return "Warning";
  }
}

}  // namespace

Command MessageBox(const std::string& text, std::uint16_t flags) {
  Program* program = Program::Current();
  if (program == nullptr) return kCmCancel;

  struct ButtonChoice {
    std::uint16_t flag;
    const char* title;
    Command command;
  };
  const ButtonChoice choices[] = {{kButtonYes, "~Y~es", kCmYes},
                              {kButtonNo, "~N~o", kCmNo},
                              {kButtonOK, "O~K~", kCmOK},
                              {kButtonCancel, "Cancel", kCmCancel}};
  std::vector<ButtonChoice> buttons;
  for (const ButtonChoice& choice : choices) {
    if (flags & choice.flag) buttons.push_back(choice);
  }
  // E.g. Yes, No and Cancel take 3*(10+2)-2 = 34 columns.
  const int buttonsWidth = static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;

  // Wide enough for the longest line (up to a limit), tall enough for all lines.
  int longest = 0;
  // The first layout, at the widest allowed text width, finds the longest line. The text is then
  // laid out again at the chosen width to count lines.
  for (const StaticText::Line& line : StaticText::Layout(text, kMaxWidth - 6)) {
    longest = std::max(longest, static_cast<int>(line.text.size()));
  }
  // Three columns of margin on each side. E.g. a longest line of 50 gives width 56, while short
  // texts still get 40.
  const int width = std::clamp(std::max(longest, buttonsWidth) + 6, kMinWidth, kMaxWidth);
  const int textWidth = width - 6;
  const int lines = std::max(1, static_cast<int>(StaticText::Layout(text, textWidth).size()));
  // Rows above the text and the button row below it add six to the line count, with at least 9
  // rows in all.
  const int height = std::max(9, lines + 6);

  Dialog dialog(width, height, TitleOf(flags));
  dialog.Add<StaticText>(Rect(3, 2, width - 3, 2 + lines), text);
  // The button row is centred. E.g. width 40 with 34 columns of buttons starts at column 3.
  int x = (width - buttonsWidth) / 2;
  bool first = true;
  for (const ButtonChoice& choice : buttons) {
    dialog.Add<Button>(Rect(x, height - 3, x + kButtonWidth, height - 1), choice.title, choice.command,
                       first ? kButtonDefault : kButtonNormal);
    first = false;
    x += kButtonWidth + kButtonGap;
  }
  return program->ExecView(dialog);
}

namespace {

// `text` with its lines centred; a text that is centred already (as readers' messages come)
// keeps its one mark, which would otherwise show as a character.
std::string Centred(const std::string& text) {
  // A text that already starts with kCentreText is returned as it is, so the mark is not doubled.
  return !text.empty() && text.front() == kCentreText ? text : std::string(1, kCentreText) + text;
}

}  // namespace

void ErrorBox(const std::string& text) { MessageBox(Centred(text), kMessageError | kButtonOK); }

void WarningBox(const std::string& text) { MessageBox(Centred(text), kMessageWarning | kButtonOK); }

}  // namespace qv::tui

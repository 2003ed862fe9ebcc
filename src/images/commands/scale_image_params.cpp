/*
 * Runs the "Display Params" or "Scale Image" dialog for `ScaleImageParams`. Each pass of the loop
 * builds a fresh dialog with two labelled input lines, OK and Cancel. AddField places the label
 * and the input on one row, Value reads a line back as a number, and Percent fits a percentage
 * into the input width. In scale mode, an OK whose low and high sum to 100 or more shows an error
 * and reopens the dialog with the rejected texts, so the user can correct them.
 */
#include "images/commands/scale_image_params.h"

#include <memory>
#include <string>

#include "core/shell_services.h"
#include "platform/base/numeric.h"
#include "platform/textui/button.h"
#include "platform/textui/dialog.h"
#include "platform/textui/input_line.h"
#include "platform/textui/labelled_input.h"
#include "platform/textui/message_box.h"
#include "platform/textui/program.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

// Width of both input lines in characters; Percent cuts its text to this length.
constexpr int kInputLength = 5;

// Passed by value to AddField, so ownership of the validator moves on into the input line.
struct Field {
  const char* label;
  std::unique_ptr<tui::Validator> validator;
  std::string initial;
};

// Adds the label and input line of one field on `row`; returns the input line.
tui::InputLine* AddField(tui::Dialog& dialog, int row, Field field) {
  // The label spans columns 2..23 and the input sits at 15..22 on the same row, so the input
  // covers the label's blank tail.
  return tui::AddLabelledInput(dialog, tui::Rect(2, row, 23, row + 1), field.label, tui::Rect(15, row, 22, row + 1),
                               kInputLength, std::move(field.validator), field.initial);
}

float Value(const tui::InputLine& line) {
  const Conversion<double> number = ParseReal(line.data());
  // A text that does not parse counts as 0.
  return number.ok() ? static_cast<float>(number.value) : 0.0f;
}

std::string Percent(float value) {
  std::string text = FormatReal(value, 5, 2);
  // A formatted value longer than the input line is cut to its first kInputLength characters so it
  // fits the field.
  return text.size() > kInputLength ? text.substr(0, kInputLength) : text;
}

}  // namespace

void ScaleImageParams(bool display, float& a, float& b) {
  tui::Program* program = tui::Program::Current();
  // Without a running program the dialog cannot run, and `a` and `b` stay as they were.
  if (program == nullptr) return;
  // In display mode the values are shown as truncated whole numbers; in scale mode they are shown
  // as percentages.
  std::string first = display ? std::to_string(Trunc(a)) : Percent(a);
  std::string second = display ? std::to_string(Trunc(b)) : Percent(b);
  // The dialog is rebuilt on each pass, and only `first` and `second` carry the texts from one
  // pass to the next.
  for (;;) {
    tui::Dialog dialog(26, 9, display ? "Display Params" : "Scale Image");
    tui::InputLine* low =
        display ? AddField(dialog, 2, {"~B~ackground:         ", std::make_unique<tui::RangeValidator>(0, 65533), first})
                : AddField(dialog, 2, {"L~o~w Limit:         %", tui::RealRangeValidator(0, 99), first});
    tui::InputLine* high =
        display ? AddField(dialog, 4, {"~R~ange:              ", std::make_unique<tui::RangeValidator>(1, 65533), second})
                : AddField(dialog, 4, {"~H~igh Limit:        %", tui::RealRangeValidator(0, 50), second});
    dialog.Add<tui::Button>(tui::Rect(2, 6, 12, 8), "O~K~", tui::kCmOK, tui::kButtonDefault);
    dialog.Add<tui::Button>(tui::Rect(13, 6, 23, 8), "Cancel", tui::kCmCancel);
    low->Select();
    // Cancel, or any command other than OK, returns before `a` and `b` are assigned.
    if (program->ExecView(dialog) != tui::kCmOK) return;
    const float newA = Value(*low);
    const float newB = Value(*high);
    // Example: low 60 and high 45 sum to 105 and are rejected; 60 and 39 sum to 99 and are
    // accepted.
    if (!display && !(newA + newB < 100.0f)) {
      tui::ErrorBox("Low+High must be less than 100.");
      // The rejected texts become the initial texts of the next dialog, so the user corrects them
      // instead of retyping.
      first = low->data();
      second = high->data();
      continue;
    }
    a = newA;
    b = newB;
    return;
  }
}

}  // namespace qv

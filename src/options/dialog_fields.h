// The pieces the option dialogs are built from: an input line with its label, a real-number
// field shown with a fixed width and number of decimals, and the OK and Cancel buttons.
#pragma once

#include <memory>
#include <string>

#include "core/setting_ranges.h"
#include "platform/textui/dialog.h"
#include "platform/textui/geometry.h"
#include "platform/textui/input_line.h"

namespace qv {

// An input line at `inputBox` showing `text`, with the label `labelText` at `labelBox`
// linked to it. The label goes in first, so where its box is wider than its text the blank
// stretch lies under the input line and a unit at the end of the label shows right of it.
// The line holds at least `text`, so a stored value longer than `maxLength` (a path of 80
// characters, a name of 50) survives an OK unchanged instead of being cut.
tui::InputLine* AddSettingInput(tui::Dialog& dialog, const tui::Rect& labelBox, const std::string& labelText,
                                const tui::Rect& inputBox, int maxLength, const std::string& text,
                                 std::unique_ptr<tui::Validator> validator = nullptr);

// A real-number field in `range` (the settings' own ranges) with the program's real range
// validator, showing `value` in `width` characters with `decimals` decimals.
struct RealField {
  float value;
  int width;
  int decimals;
  ValueRange range;
};
tui::InputLine* AddRealInput(tui::Dialog& dialog, const tui::Rect& labelBox,
                             const std::string& labelText, const tui::Rect& inputBox, int maxLength,
                             const RealField& field);

// The number in a real field (the validator has accepted it when the dialog closed with OK).
float RealValue(const tui::InputLine& line);

// "O~K~" (the default button) and "Cancel".
void AddOkCancel(tui::Dialog& dialog, const tui::Rect& okBox, const tui::Rect& cancelBox);

}  // namespace qv

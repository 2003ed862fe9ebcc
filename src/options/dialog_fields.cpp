/*
 * Helpers the option dialogs share: a labelled input line prefilled with a setting's text, a
 * real-number input formatted and checked by a range validator, reading such a number back, and
 * the OK and Cancel pair.
 */
#include "options/dialog_fields.h"

#include <algorithm>

#include "core/shell_services.h"
#include "platform/base/numeric.h"
#include "platform/textui/button.h"
#include "platform/textui/commands.h"
#include "platform/textui/labelled_input.h"

namespace qv {

tui::InputLine* AddSettingInput(tui::Dialog& dialog, const tui::Rect& labelBox, const std::string& labelText,
                                const tui::Rect& inputBox, int maxLength, const std::string& text,
                                 std::unique_ptr<tui::Validator> validator) {
  // The limit is widened to the text's length so a longer stored value is not cut: maxLength 4
  // with text "12.50" gives 5.
  return tui::AddLabelledInput(dialog, labelBox, labelText, inputBox, std::max(maxLength, static_cast<int>(text.size())),
                               std::move(validator), text);
}

tui::InputLine* AddRealInput(tui::Dialog& dialog, const tui::Rect& labelBox,
                             const std::string& labelText, const tui::Rect& inputBox, int maxLength,
                             const RealField& field) {
  // The field starts with the value formatted to its width and decimals; the validator limits
  // entries to the field's range.
  return AddSettingInput(dialog, labelBox, labelText, inputBox, maxLength,
                         FormatReal(field.value, field.width, field.decimals),
                          tui::RealRangeValidator(field.range.min, field.range.max));
}

float RealValue(const tui::InputLine& line) {
  const Conversion<double> number = ParseReal(line.data());
  // Text that does not parse reads as 0; a parsed value is narrowed to float.
  return number.ok() ? static_cast<float>(number.value) : 0.0f;
}

void AddOkCancel(tui::Dialog& dialog, const tui::Rect& okBox, const tui::Rect& cancelBox) {
  // OK is the default button, so Enter closes the dialog with OK.
  dialog.Add<tui::Button>(okBox, "O~K~", tui::kCmOK, tui::kButtonDefault);
  dialog.Add<tui::Button>(cancelBox, "Cancel", tui::kCmCancel);
}

}  // namespace qv

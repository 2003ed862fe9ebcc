/*
 * Builds a labelled input line inside a dialog.
 */
#include "measurement/image_param_fields.h"

#include <utility>

#include "platform/textui/label.h"

namespace qv {

tui::InputLine* AddLabelledField(tui::Dialog& dialog, const tui::Rect& bounds, int maxLength,
                                 std::unique_ptr<tui::Validator> validator, const std::string& text,
                                 const tui::Rect& labelBounds, const std::string& label) {
  auto input = std::make_unique<tui::InputLine>(bounds, maxLength, std::move(validator));
  input->SetData(text);
  // The label gets the line's pointer before the line is moved into the dialog, which then owns
  // it; Insert returns that pointer.
  dialog.Add<tui::Label>(labelBounds, label, input.get());
  return dialog.Insert(std::move(input));
}

}  // namespace qv

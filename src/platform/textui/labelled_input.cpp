#include "platform/textui/labelled_input.h"

#include <utility>

#include "platform/textui/label.h"

namespace qv::tui {

InputLine* AddLabelledInput(Dialog& dialog, const Rect& labelBounds, const std::string& label,
                            const Rect& inputBounds, int maxLength, std::unique_ptr<Validator> validator,
                            const std::string& text) {
  auto input = std::make_unique<InputLine>(inputBounds, maxLength, std::move(validator));
  input->SetData(text);
  if (!label.empty()) dialog.Add<Label>(labelBounds, label, input.get());
  return dialog.Insert(std::move(input));
}

}  // namespace qv::tui

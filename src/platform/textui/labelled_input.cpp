/*
 * Creates an input line with its label inside a dialog and names the line's validator after the
 * label's words.
 */
#include "platform/textui/labelled_input.h"

#include <utility>

#include "platform/textui/label.h"

namespace qv::tui {

namespace {

// The words of a label that name its field: "~F~ocal Length:           mm" names
// "Focal Length".
std::string FieldNameOf(const std::string& label) {
  std::string name;
  // Only the text before the first colon counts, or all of it when there is none, and the tilde
  // marks are dropped.
  for (char c : label.substr(0, label.find(':'))) {
    if (c != '~') name += c;
  }
  const std::size_t first = name.find_first_not_of(' ');
  // An empty label, or one of blanks only, gives an empty name.
  if (first == std::string::npos) return "";
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

}  // namespace

InputLine* AddLabelledInput(Dialog& dialog, const Rect& labelBounds, const std::string& label,
                            const Rect& inputBounds, int maxLength, std::unique_ptr<Validator> validator,
                            const std::string& text) {
  if (validator) validator->SetFieldName(FieldNameOf(label));
  auto input = std::make_unique<InputLine>(inputBounds, maxLength, std::move(validator));
  input->SetData(text);
  // The label keeps a raw pointer to the line, which stays alive because the dialog takes
  // ownership of it next.
  if (!label.empty()) dialog.Add<Label>(labelBounds, label, input.get());
  return dialog.Insert(std::move(input));
}

}  // namespace qv::tui

// The most common control of the program's dialogs: an input line with the label that names
// it and gives it the focus.
#pragma once

#include <memory>
#include <string>

#include "platform/textui/dialog.h"
#include "platform/textui/input_line.h"

namespace qv::tui {

// Inserts a label at `labelBounds` linked to a new input line, then the line at `inputBounds`
// holding `text` (inserted after its label, so that the line lies on top where they overlap);
// an empty `label` adds none. Returns the line, owned by the dialog.
InputLine* AddLabelledInput(Dialog& dialog, const Rect& labelBounds, const std::string& label,
                            const Rect& inputBounds, int maxLength, std::unique_ptr<Validator> validator,
                            const std::string& text);

}  // namespace qv::tui

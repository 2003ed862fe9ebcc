// The labelled input lines of the image parameter and mid-exposure dialogs.
#pragma once

#include <memory>
#include <string>

#include "platform/textui/dialog.h"
#include "platform/textui/input_line.h"

namespace qv {

// Inserts a label at `labelBounds` linked to a new input line, then the line itself at
// `bounds` holding `text`; returns the line (owned by the dialog).
tui::InputLine* AddLabelledField(tui::Dialog& dialog, const tui::Rect& bounds, int maxLength,
                                 std::unique_ptr<tui::Validator> validator, const std::string& text,
                                 const tui::Rect& labelBounds, const std::string& label);

}  // namespace qv

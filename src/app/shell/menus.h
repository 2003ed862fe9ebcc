// The menu bar and the status line, as tables.
#pragma once

#include <vector>

#include "platform/textui/command_set.h"
#include "platform/textui/menu.h"
#include "platform/textui/status_line.h"

namespace qv {

std::vector<tui::MenuItem> MenuBarItems();
// With a frame loaded the line offers matching its stars in place of loading elements (F3
// stays the key of Load Elements through the menu).
std::vector<tui::StatusItem> StatusLineItems(bool imageLoaded);

}  // namespace qv

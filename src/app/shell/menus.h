// The menu bar, the status line and the commands disabled at start, as tables.
#pragma once

#include <vector>

#include "platform/textui/command_set.h"
#include "platform/textui/menu.h"
#include "platform/textui/status_line.h"

namespace qv {

std::vector<tui::MenuItem> MenuBarItems();
std::vector<tui::StatusItem> StatusLineItems();
// What needs an image, reference stars or elements: disabled until there are some.
tui::CommandSet InitiallyDisabledCommands();

}  // namespace qv

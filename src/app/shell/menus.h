// The menu bar and the status line, as tables.
#pragma once

#include <vector>

#include "platform/textui/command_set.h"
#include "platform/textui/menu.h"
#include "platform/textui/status_line.h"

namespace qv {

std::vector<tui::MenuItem> MenuBarItems();
std::vector<tui::StatusItem> StatusLineItems();

}  // namespace qv

// The routines of the menu commands. The application's HandleEvent looks a command up here;
// a command without an entry answers "Function not implemented!". Each subsystem adds its
// commands to the table in command_table.cpp.
#pragma once

#include <functional>

#include "app/shell/commands.h"

namespace qv {

class Menue;

using CommandRoutine = std::function<void(Menue&)>;

// The routine of `command`, or nullptr when it has none (yet).
const CommandRoutine* FindCommandRoutine(Command command);

}  // namespace qv

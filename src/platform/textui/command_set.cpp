/*
 * Keeps one program-wide set of disabled commands in a function-local static; a command is enabled
 * whenever it is absent, so an empty set means all are enabled.
 */
#include "platform/textui/command_set.h"

namespace qv::tui {

namespace {

std::set<Command>& Disabled() {
  static std::set<Command> disabled;
  return disabled;
}

}  // namespace

bool CommandEnabled(Command command) { return command == kCmNone || Disabled().count(command) == 0; }

void EnableCommands(const CommandSet& commands) {
  for (Command c : commands.commands()) Disabled().erase(c);
}

void DisableCommands(const CommandSet& commands) {
  for (Command c : commands.commands()) {
    // kCmNone is never stored, so it always reports enabled.
    if (c != kCmNone) Disabled().insert(c);
  }
}

void EnableCommand(Command command) { Disabled().erase(command); }
void DisableCommand(Command command) { DisableCommands({command}); }
void EnableAllCommands() { Disabled().clear(); }

}  // namespace qv::tui

// Which commands are enabled. One state for the whole program: disabling a command greys it
// in the menu bar, the status line and on every button that sends it, and keeps its
// shortcuts and buttons from sending it, all at once (views ask at every redraw).
#pragma once

#include <initializer_list>
#include <set>

#include "platform/textui/commands.h"

namespace qv::tui {

// A set of commands, as the program enables or disables them together.
class CommandSet {
 public:
  CommandSet() = default;
  CommandSet(std::initializer_list<Command> commands) : commands_(commands) {}
  void Add(Command c) { commands_.insert(c); }
  void Remove(Command c) { commands_.erase(c); }
  bool Has(Command c) const { return commands_.count(c) != 0; }
  const std::set<Command>& commands() const { return commands_; }

 private:
  std::set<Command> commands_;
};

// Command 0 is always enabled.
bool CommandEnabled(Command command);
void EnableCommands(const CommandSet& commands);
void DisableCommands(const CommandSet& commands);
void EnableCommand(Command command);
void DisableCommand(Command command);
// Enables every command (the state at program start).
void EnableAllCommands();

}  // namespace qv::tui

// Which menu commands are enabled, decided from the program's state by one table of rules
// after every command, and what a greyed command needs before it can run.
#pragma once

#include <optional>
#include <string>

#include "app/shell/commands.h"
#include "platform/textui/command_set.h"

namespace qv {

// What the rules look at: the loaded image, elements and reference stars, and what the
// observer's steps left behind (core/road_state.h).
struct ProgramState {
  bool imageLoaded = false;
  bool elementsLoaded = false;
  bool cometElements = false;  // the loaded elements are those of a comet
  int starsSelected = 0;
  bool chartToRecall = false;
  bool starsMeasured = false;
  bool imageMeasured = false;
  bool stackOnObjectLoaded = false;
};

// The state of the program's globals now.
ProgramState CurrentProgramState();

// The commands the rules keep greyed in `state`; every other command is enabled.
tui::CommandSet DisabledCommands(const ProgramState& state);
// Enables and disables the commands of the rules as `state` asks.
void ApplyCommandStates(const ProgramState& state);
// What `command` needs before it can run in `state` ("Load an image first."), or nothing
// when it can run.
std::optional<std::string> WhatCommandNeeds(Command command, const ProgramState& state);

}  // namespace qv

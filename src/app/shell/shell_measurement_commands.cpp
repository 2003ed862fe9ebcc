/*
 * Maps the measuring host's callbacks onto the enabling of commands; Status passes an empty
 * message to ShowStatus.
 */
#include "app/shell/shell_measurement_commands.h"

#include "app/shell/commands.h"
#include "app/shell/menue.h"
#include "platform/textui/command_set.h"

namespace qv {

void ShellMeasurementHost::EnableRemeasureAndInformation() {
  tui::EnableCommands(tui::CommandSet{cmRemeasure, cmDisplayInfo});
}

void ShellMeasurementHost::DisableRemeasure() { tui::DisableCommands(tui::CommandSet{cmRemeasure}); }

void ShellMeasurementHost::Status() {
  ShowStatus("");
}

}  // namespace qv

/*
 * Implements the ephemeris host by forwarding to shell functions: status text, the validator, the
 * Esc test, text file windows and the out-of-memory report. The element callbacks switch the
 * commands that need elements. The progress callbacks drive the DesktopProgress member, whose
 * destructor also removes the window.
 */
#include "app/shell/shell_ephem_commands.h"

#include "app/shell/app_tools.h"
#include "app/shell/commands.h"
#include "app/shell/file_commands.h"
#include "app/shell/menue.h"
#include "app/shell/real_range_validator.h"
#include "graphics/graph_input.h"
#include "platform/textui/command_set.h"

namespace qv {

namespace {

// The commands that need valid elements.
tui::CommandSet ElementCommands() {
  return {cmSaveElem, cmDiscardElem, cmCalcMorning, cmCalcTime, cmCalcEvening, cmDisplayElem};
}

}  // namespace

void ShellEphemCommandHost::Status(const std::string& message) { ShowStatus(message); }

void ShellEphemCommandHost::ElementsPresent(bool comet) {
  tui::EnableCommands(ElementCommands());
  // Only the editor that matches the orbit type stays available: for a comet the planet editor is
  // disabled, and for a planet the comet editor.
  tui::EnableCommands({comet ? cmEditCometElem : cmEditPlanetElem});
  tui::DisableCommands({comet ? cmEditPlanetElem : cmEditCometElem});
}

void ShellEphemCommandHost::ElementsGone() {
  tui::DisableCommands(ElementCommands());
  // With no elements loaded, both editors are enabled again so that either kind can be entered.
  tui::EnableCommands({cmEditCometElem, cmEditPlanetElem});
}

std::unique_ptr<tui::Validator> ShellEphemCommandHost::RealRangeValidator(float min, float max) {
  return MakeRealRangeValidator(min, max);
}

void ShellEphemCommandHost::OpenProgress() { progress_.Open(); }

void ShellEphemCommandHost::UpdateProgress(float fraction, const std::string& message) {
  progress_.Update(fraction, message);
}

void ShellEphemCommandHost::CloseProgress() { progress_.Close(); }

bool ShellEphemCommandHost::EscPressed() { return qv::EscPressed(); }

void ShellEphemCommandHost::ShowTextFile(const std::string& fileName) { OpenFileWindow(fileName); }

void ShellEphemCommandHost::OutOfMemory() { qv::OutOfMemory(); }

}  // namespace qv

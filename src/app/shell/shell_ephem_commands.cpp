#include "app/shell/shell_ephem_commands.h"

#include "app/shell/app_tools.h"
#include "app/shell/commands.h"
#include "app/shell/file_window.h"
#include "app/shell/menue.h"
#include "app/shell/real_range_validator.h"
#include "core/settings.h"
#include "graphics/graph_input.h"
#include "platform/textui/command_set.h"
#include "platform/textui/program.h"

namespace qv {

namespace {

// The commands that need valid elements.
tui::CommandSet ElementCommands() {
  return {cmSaveElem, cmDiscardElem, cmCalcMorning, cmCalcTime, cmCalcEvening, cmDisplayElem};
}

}  // namespace

ShellEphemCommandHost::~ShellEphemCommandHost() { CloseProgress(); }

void ShellEphemCommandHost::Status(const std::string& message) {
  if (Main != nullptr && Main->StatWin != nullptr) Main->StatWin->UpDate(message);
}

void ShellEphemCommandHost::ElementsPresent(bool comet) {
  tui::EnableCommands(ElementCommands());
  tui::EnableCommands({comet ? cmEditCometElem : cmEditPlanetElem});
  tui::DisableCommands({comet ? cmEditPlanetElem : cmEditCometElem});
}

void ShellEphemCommandHost::ElementsGone() {
  tui::DisableCommands(ElementCommands());
  tui::EnableCommands({cmEditCometElem, cmEditPlanetElem});
}

std::unique_ptr<tui::Validator> ShellEphemCommandHost::RealRangeValidator(float min, float max) {
  return std::make_unique<TRealRangeValidator>(min, max);
}

void ShellEphemCommandHost::OpenProgress() {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr || progress_ != nullptr) return;
  progress_ = program->InsertWindow(std::make_unique<TProgressWin>(program->desktop().width()));
  tui::RepaintScreen();
}

void ShellEphemCommandHost::UpdateProgress(float fraction, const std::string& message) {
  if (progress_ != nullptr) progress_->UpDate(fraction, message);
}

void ShellEphemCommandHost::CloseProgress() {
  if (progress_ == nullptr) return;
  if (tui::Program* program = tui::Program::Current()) program->desktop().Remove(progress_);
  progress_ = nullptr;
  tui::RepaintScreen();
}

bool ShellEphemCommandHost::EscPressed() { return qv::EscPressed(); }

void ShellEphemCommandHost::ShowTextFile(const std::string& fileName) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  auto window = tui::Program::ValidView(std::make_unique<TFileWindow>(fileName, InitData.PrinterCodes));
  if (window) program->InsertWindow(std::move(window));
}

void ShellEphemCommandHost::OutOfMemory() { qv::OutOfMemory(); }

}  // namespace qv

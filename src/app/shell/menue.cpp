#include "app/shell/menue.h"

#include <cstdio>

#include "core/last_state.h"
#include "core/report_settings.h"
#include "core/road_state.h"
#include "core/settings.h"
#include "app/shell/command_rules.h"
#include "app/shell/command_table.h"
#include "app/shell/menus.h"
#include "core/temp_files.h"
#include "catalogues/stars_tmp.h"
#include "ephem/orbit_type.h"
#include "images/camera_images.h"
#include "measurement/calibration_choice.h"
#include "graphics/graph_app.h"
#include "platform/host/files.h"
#include "platform/textui/command_set.h"
#include "platform/textui/message_box.h"
#include "platform/textui/static_text.h"

namespace qv {

Menue* Main = nullptr;

namespace {

const std::string kCentre(1, tui::kCentreText);
// How often the idle processing looks at the clock (ms), so the colon blinks in time.
constexpr int kIdleIntervalMs = 50;

// The commands of the focused window; with no window there is nothing to do.
bool IsWindowCommand(Command command) {
  return command == tui::kCmClose || command == tui::kCmZoom || command == tui::kCmResize ||
         command == tui::kCmNext || command == tui::kCmPrev;
}

// Deletes a file the program left behind, if it is there; nothing is said otherwise.
void DeleteIfPresent(const std::string& name) {
  if (ReadOnlyFile(name).IsOpen()) DeleteFile(name);
}

}  // namespace

void ShowStatus(const std::string& message) {
  if (Main != nullptr && Main->StatWin != nullptr) Main->StatWin->UpDate(message);
}

void InitVars(const std::vector<std::string>& arguments) {
  Image.reset();
  NewCCD(Image, InitData, false);
  LastState.Init();
  const Switches switches = ParseSwitches(arguments);
  extraDigit = switches.extraDigit;
  multiBack = switches.multiBack;
  firstSave = true;
  reportDirectory.clear();
  Elem.Name.clear();
  Elem.ShortName.clear();
  Road = RoadState{};
}

Menue::Menue(const std::vector<std::string>& arguments) try : arguments_(arguments) {
  Main = this;
  NoSVGA = ParseSwitches(arguments).noSVGA;
  SetStatusLine(StatusLineItems(false));
  statusWindow_ = std::make_unique<TStatusWin>(desktop().extent());
  StatWin = statusWindow_.get();
  SetMenuBar(MenuBarItems());
  // Nothing is loaded yet: what needs an image, reference stars or elements is greyed.
  ApplyCommandStates(ProgramState{});
  Clock = Add<TClockView>(tui::Rect(kTextColumns - kClockWidth, 0, kTextColumns, 1));
  SetIdleInterval(kIdleIntervalMs);
  Repaint();
  // A missing second file gives the defaults without a word; a damaged one is told like
  // a damaged QUELVARA.INI.
  for (const std::optional<std::string>& warning : {ReportSettings.Read(), InitData.Read()}) {
    if (warning) tui::WarningBox(*warning);
  }
  ReadCalibrationChoice();
  // The standard VGA driver with "/NOSVGA"; otherwise the SVGA driver in the mode the
  // settings ask for.
  GraphAppInit(GraphDriverFor(NoSVGA), GraphModeFor(InitData.HiRes, NoSVGA));
} catch (...) {
  // A signal can end the program while the settings warning waits; no destructor runs then.
  if (Main == this) Main = nullptr;
}

Menue::~Menue() {
  if (Main == this) Main = nullptr;
}

bool Menue::HandleEvent(const tui::UiEvent& event) {
  if (Program::HandleEvent(event)) return true;
  if (event.IsKey()) return TellWhatAGreyedCommandNeeds(event.key);
  if (event.kind != tui::EventKind::kCommand || IsWindowCommand(event.command)) return false;
  StatWin->UpDate("");
  if (const CommandRoutine* routine = FindCommandRoutine(event.command)) {
    (*routine)(*this);
    // What the command changed decides what can run next, and the status window shows it.
    const ProgramState state = CurrentProgramState();
    ApplyCommandStates(state);
    SetStatusLine(StatusLineItems(state.imageLoaded));
    StatWin->Refresh();
    return true;
  }
  tui::MessageBox(kCentre + "Function not implemented!", tui::kMessageInformation | tui::kButtonOK);
  return false;
}

bool Menue::TellWhatAGreyedCommandNeeds(const KeyEvent& key) {
  const Command command = tui::FindShortcut(MenuBarItems(), key, [](Command) { return true; });
  if (command == tui::kCmNone || tui::CommandEnabled(command)) return false;
  const std::optional<std::string> need = WhatCommandNeeds(command, CurrentProgramState());
  if (!need) return false;
  StatWin->UpDate(*need);
  return true;
}

void Menue::WriteShellMsg() {
  Screen& screen = TheScreen();
  if (screen.InGraphicsMode()) screen.EnterTextMode();
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) screen.PutCell(column, row, TextCell{});
  }
  const std::string message = "Type EXIT to return to Quelvara...";
  for (std::size_t i = 0; i < message.size(); ++i) {
    screen.PutCell(static_cast<int>(i), 0, TextCell{static_cast<unsigned char>(message[i]), 0x07});
  }
  // The shell runs in the terminal the program was started from: say it there too.
  std::printf("%s\n", message.c_str());
  std::fflush(stdout);
}

void Menue::Idle() {
  Program::Idle();
  Clock->Update();
}

tui::Command Menue::Run() {
  if (statusWindow_) desktop().Insert(std::move(statusWindow_));
  StatWin->UpDate(WelcomeMessage(ParseSwitches(arguments_)));
  // The time shows from the first picture on, before the loop first falls idle.
  Clock->Update();
  return Program::Run();
}

void Menue::Done() {
  if (Elem.Valid && Elem.Path == kNewElementsPath &&
      tui::MessageBox(kCentre + "Orbital Elements not saved.\r" + kCentre + "Save them now ?",
                      tui::kMessageWarning | tui::kButtonsYesNo) == tui::kCmYes) {
    HandleEvent(tui::UiEvent::MakeCommand(cmSaveElem));
  }
  FinishExit([](const std::string& message) { tui::ErrorBox(message); });
}

void FinishExit(const std::function<void(const std::string&)>& complain) {
  if (!InitData.Save()) complain("Can not write QUELVARA.INI !");
  if (!ReportSettings.Save()) complain("Can not write QUELVARA.ADD !");
  if (Image && Image->Valid) Image->FreeImageMem();
  GraphAppDone();
  DeleteIfPresent(TMPFile);
  for (int i = 1; i <= GetTempCount(); ++i) DeleteIfPresent(CreateTempFileName(i));
}

}  // namespace qv

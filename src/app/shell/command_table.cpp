#include "app/shell/command_table.h"

#include <functional>
#include <map>
#include <string>

#include "app/shell/app_tools.h"
#include "app/shell/file_commands.h"
#include "app/shell/menue.h"
#include "app/shell/shell_ephem_commands.h"
#include "app/shell/shell_image_commands.h"
#include "ephem/commands/ephem_commands.h"
#include "images/commands/image_commands.h"

namespace qv {

namespace {

// An image command with the shell as its host.
CommandRoutine ImageCommand(void (*command)(ImageCommandHost&)) {
  return [command](Menue&) {
    ShellImageCommandHost host;
    command(host);
  };
}

// A command of the Ephem menu with the shell as its host.
CommandRoutine EphemCommand(std::function<void(EphemCommandHost&)> command) {
  return [command](Menue&) {
    ShellEphemCommandHost host;
    command(host);
  };
}

const std::map<Command, CommandRoutine>& Routines() {
  static const std::map<Command, CommandRoutine> routines = {
      {tui::kCmChangeDir, [](Menue&) { ChangeDirCommand(); }},
      {cmFileView, [](Menue&) { ViewTextFile(); }},
      // A focused text file window takes these two; here there is none.
      {cmSaveFile, [](Menue&) { ErrorBox("No Text File to Save!"); }},
      {cmPrintFile, [](Menue&) { ErrorBox("No Text File to Print!"); }},
      {cmDeleteFile, [](Menue&) { DeleteFileCommand(); }},
      {cmDOSShell, [](Menue& app) { app.DosShell(); }},
      {cmLoadImage, ImageCommand(LoadImageCommand)},
      {cmDisplayImage, ImageCommand(DisplayImageCommand)},
      {cmLoadPalette, ImageCommand(LoadPaletteCommand)},
      {cmSetStdPalette, ImageCommand(StandardPaletteCommand)},
      {cmNegative, ImageCommand(NegativeCommand)},
      {cmSetBkAndRange, ImageCommand(SetBkAndRangeCommand)},
      {cmScale, ImageCommand(ScaleCommand)},
      {cmSmooth, ImageCommand(SmoothCommand)},
      {cmMedian, ImageCommand(MedianCommand)},
      {cmLoadElem, EphemCommand(LoadElements)},
      {cmSaveElem, EphemCommand(SaveElements)},
      {cmDiscardElem, EphemCommand(DiscardElements)},
      {cmDisplayElem, [](Menue&) { DisplayElements(); }},
      {cmEditCometElem, EphemCommand([](EphemCommandHost& host) { EditElements(host, true); })},
      {cmEditPlanetElem, EphemCommand([](EphemCommandHost& host) { EditElements(host, false); })},
      {cmCalcEvening, EphemCommand([](EphemCommandHost& host) { CalcEphemeris(host, evening); })},
      {cmCalcTime, EphemCommand([](EphemCommandHost& host) { CalcEphemeris(host, selTime); })},
      {cmCalcMorning, EphemCommand([](EphemCommandHost& host) { CalcEphemeris(host, morning); })},
      {cmScanElems, EphemCommand([](EphemCommandHost& host) { ScanCommand(host, false); })},
      {cmScanOpp, EphemCommand([](EphemCommandHost& host) { ScanCommand(host, true); })},
  };
  return routines;
}

}  // namespace

const CommandRoutine* FindCommandRoutine(Command command) {
  const auto& routines = Routines();
  const auto it = routines.find(command);
  return it == routines.end() ? nullptr : &it->second;
}

}  // namespace qv

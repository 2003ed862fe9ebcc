#include "app/shell/command_table.h"

#include <map>
#include <string>

#include "app/shell/app_tools.h"
#include "app/shell/file_commands.h"
#include "app/shell/menue.h"
#include "app/shell/shell_chart_commands.h"
#include "app/shell/shell_image_commands.h"
#include "app/shell/shell_options.h"
#include "catalogues/chart/catalogue_dialog.h"
#include "catalogues/chart/chart_commands.h"
#include "core/settings.h"
#include "images/blink/blink_command.h"
#include "images/commands/image_commands.h"
#include "measurement/image_param_commands.h"
#include "options/about_box.h"
#include "options/camera_dialogs.h"
#include "options/directories_dialog.h"
#include "options/help_command.h"
#include "options/observatory_dialog.h"
#include "options/printer_dialog.h"
#include "options/settings_dialog.h"
#include "options/user_dialog.h"

namespace qv {

namespace {

// An image command with the shell as its host.
CommandRoutine ImageCommand(void (*command)(ImageCommandHost&)) {
  return [command](Menue&) {
    ShellImageCommandHost host;
    command(host);
  };
}

// An option command with the shell as its host.
CommandRoutine OptionsCommand(void (*command)(OptionsHost&)) {
  return [command](Menue&) {
    ShellOptionsHost host;
    command(host);
  };
}

// A chart command with the shell as its host.
CommandRoutine ChartCommandRoutine(void (*command)(ChartCommandHost&)) {
  return [command](Menue&) {
    ShellChartCommandHost host;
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
      {cmDisplayParam, [](Menue&) { DisplayParamCommand(); }},
      {cmEditParam, [](Menue&) { EditParamCommand(MakeRealRangeValidator); }},
      {cmBlinkImages, ImageCommand(BlinkImagesCommand)},
      {cmPrinterSetup, [](Menue&) { PrinterSetup(InitData.PrinterCodes); }},
      {cmSetPath, [](Menue&) { DoSetPath(); }},
      {cmSetObs, OptionsCommand(DoSetObs)},
      {cmSetCCD, OptionsCommand(DoSetCCD)},
      {cmSettings, OptionsCommand(DoSettings)},
      {cmSetUser, [](Menue&) { DoSetUser(); }},
      {cmHelp, OptionsCommand(DoHelp)},
      {cmAbout, [](Menue&) { DoAbout(); }},
      {cmDrawChart, ChartCommandRoutine([](ChartCommandHost& host) { ChartCommand(host, false); })},
      {cmSelectStars, ChartCommandRoutine([](ChartCommandHost& host) { ChartCommand(host, true); })},
      {cmRecallStars, ChartCommandRoutine(RecallCommand)},
      {cmSetCatalog, ChartCommandRoutine(DoSetCatalog)},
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

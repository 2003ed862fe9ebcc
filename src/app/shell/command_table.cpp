#include "app/shell/command_table.h"

#include <map>
#include <string>

#include "app/shell/file_commands.h"
#include "app/shell/menue.h"
#include "app/shell/real_range_validator.h"
#include "app/shell/shell_chart_commands.h"
#include "app/shell/shell_ephem_commands.h"
#include "app/shell/shell_image_commands.h"
#include "app/shell/shell_measurement_commands.h"
#include "app/shell/shell_options.h"
#include "catalogues/chart/catalogue_dialog.h"
#include "catalogues/chart/chart_commands.h"
#include "core/settings.h"
#include "ephem/commands/ephem_commands.h"
#include "images/blink/blink_command.h"
#include "images/commands/image_commands.h"
#include "measurement/image_param_commands.h"
#include "measurement/measurement_commands.h"
#include "options/about_box.h"
#include "options/camera_dialogs.h"
#include "options/directories_dialog.h"
#include "options/help_command.h"
#include "options/observatory_dialog.h"
#include "options/printer_dialog.h"
#include "options/settings_dialog.h"
#include "options/user_dialog.h"
#include "platform/textui/message_box.h"

namespace qv {

namespace {

// A subsystem's command with the shell as its host (a lower layer reaches the shell only
// through the host interface it declares).
template <class Host, class Interface>
CommandRoutine Hosted(void (*command)(Interface&)) {
  return [command](Menue&) {
    Host host;
    command(host);
  };
}

const std::map<Command, CommandRoutine>& Routines() {
  static const std::map<Command, CommandRoutine> routines = {
      {tui::kCmChangeDir, [](Menue&) { ChangeDirCommand(); }},
      {cmFileView, [](Menue&) { ViewTextFile(); }},
      // A focused text file window takes these two; here there is none.
      {cmSaveFile, [](Menue&) { tui::ErrorBox("No Text File to Save!"); }},
      {cmPrintFile, [](Menue&) { tui::ErrorBox("No Text File to Print!"); }},
      {cmDeleteFile, [](Menue&) { DeleteFileCommand(); }},
      {cmDOSShell, [](Menue& app) { app.DosShell(); }},
      {cmLoadImage, Hosted<ShellImageCommandHost>(LoadImageCommand)},
      {cmDisplayImage, Hosted<ShellImageCommandHost>(DisplayImageCommand)},
      {cmLoadPalette, Hosted<ShellImageCommandHost>(LoadPaletteCommand)},
      {cmSetStdPalette, Hosted<ShellImageCommandHost>(StandardPaletteCommand)},
      {cmNegative, Hosted<ShellImageCommandHost>(NegativeCommand)},
      {cmSetBkAndRange, Hosted<ShellImageCommandHost>(SetBkAndRangeCommand)},
      {cmScale, Hosted<ShellImageCommandHost>(ScaleCommand)},
      {cmSmooth, Hosted<ShellImageCommandHost>(SmoothCommand)},
      {cmMedian, Hosted<ShellImageCommandHost>(MedianCommand)},
      {cmDisplayParam, [](Menue&) { DisplayParamCommand(); }},
      {cmEditParam, [](Menue&) { EditParamCommand(MakeRealRangeValidator); }},
      {cmBlinkImages, Hosted<ShellImageCommandHost>(BlinkImagesCommand)},
      {cmPrinterSetup, [](Menue&) { PrinterSetup(InitData.PrinterCodes); }},
      {cmSetPath, [](Menue&) { DoSetPath(); }},
      {cmSetObs, Hosted<ShellOptionsHost>(DoSetObs)},
      {cmSetCCD, Hosted<ShellOptionsHost>(DoSetCCD)},
      {cmSettings, Hosted<ShellOptionsHost>(DoSettings)},
      {cmSetUser, [](Menue&) { DoSetUser(); }},
      {cmHelp, Hosted<ShellOptionsHost>(DoHelp)},
      {cmAbout, [](Menue&) { DoAbout(); }},
      {cmDrawChart, Hosted<ShellChartCommandHost, ChartCommandHost>(
                        [](ChartCommandHost& host) { ChartCommand(host, false); })},
      {cmSelectStars, Hosted<ShellChartCommandHost, ChartCommandHost>(
                          [](ChartCommandHost& host) { ChartCommand(host, true); })},
      {cmRecallStars, Hosted<ShellChartCommandHost>(RecallCommand)},
      {cmSetCatalog, Hosted<ShellChartCommandHost>(DoSetCatalog)},
      {cmMeasurePos, Hosted<ShellMeasurementHost, MeasurementHost>(
                         [](MeasurementHost& host) { MeasurePositionCommand(host, false); })},
      {cmMeasurePosMag, Hosted<ShellMeasurementHost, MeasurementHost>(
                            [](MeasurementHost& host) { MeasurePositionCommand(host, true); })},
      {cmRemeasure, Hosted<ShellMeasurementHost>(RemeasureCommand)},
      {cmDisplayInfo, [](Menue&) { DisplayInfoCommand(); }},
      {cmLoadElem, Hosted<ShellEphemCommandHost>(LoadElements)},
      {cmSaveElem, Hosted<ShellEphemCommandHost>(SaveElements)},
      {cmDiscardElem, Hosted<ShellEphemCommandHost>(DiscardElements)},
      {cmDisplayElem, [](Menue&) { DisplayElements(); }},
      {cmEditCometElem, Hosted<ShellEphemCommandHost, EphemCommandHost>(
                              [](EphemCommandHost& host) { EditElements(host, true); })},
      {cmEditPlanetElem, Hosted<ShellEphemCommandHost, EphemCommandHost>(
                              [](EphemCommandHost& host) { EditElements(host, false); })},
      {cmCalcEvening, Hosted<ShellEphemCommandHost, EphemCommandHost>(
                              [](EphemCommandHost& host) { CalcEphemeris(host, evening); })},
      {cmCalcTime, Hosted<ShellEphemCommandHost, EphemCommandHost>(
                              [](EphemCommandHost& host) { CalcEphemeris(host, selTime); })},
      {cmCalcMorning, Hosted<ShellEphemCommandHost, EphemCommandHost>(
                              [](EphemCommandHost& host) { CalcEphemeris(host, morning); })},
      {cmScanElems, Hosted<ShellEphemCommandHost, EphemCommandHost>(
                              [](EphemCommandHost& host) { ScanCommand(host, false); })},
      {cmScanOpp, Hosted<ShellEphemCommandHost, EphemCommandHost>(
                              [](EphemCommandHost& host) { ScanCommand(host, true); })},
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

/*
 * Maps each menu command to the routine that carries it out, through one static map built on first
 * use. FindCommandRoutine looks a command up and returns a pointer into that map, or null when the
 * command has no entry. Every routine takes the Menue application, but only cmDOSShell uses it.
 * Several commands share one routine and differ only by its argument: cmMeasurePos and
 * cmMeasurePosMag pass false and true to MeasurePositionCommand, and the three ephemeris commands
 * pass evening, selTime or morning to CalcEphemeris.
 */
#include "app/shell/command_table.h"

#include <map>
#include <string>

#include "app/shell/file_commands.h"
#include "app/shell/menue.h"
#include "catalogues/chart/catalogue_dialog.h"
#include "catalogues/chart/chart_commands.h"
#include "core/settings.h"
#include "ephem/commands/ephem_commands.h"
#include "images/blink/blink_command.h"
#include "images/commands/image_commands.h"
#include "images/commands/image_param_commands.h"
#include "measurement/auto_reference_commands.h"
#include "measurement/known_objects_command.h"
#include "measurement/measurement_commands.h"
#include "measurement/series_command.h"
#include "measurement/stack_command.h"
#include "options/about_box.h"
#include "options/calibration_dialog.h"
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

// A function-local static, so the map is built on first use; std::map keeps the entries ordered by
// Command, so each lookup takes logarithmic time.
const std::map<Command, CommandRoutine>& Routines() {
  static const std::map<Command, CommandRoutine> routines = {
      {tui::kCmChangeDir, [](Menue&) { ChangeDirCommand(); }},
      {cmFileView, [](Menue&) { ViewTextFile(); }},
      // A focused text file window takes these two; here there is none.
      {cmSaveFile, [](Menue&) { tui::ErrorBox("No Text File to Save!"); }},
      {cmPrintFile, [](Menue&) { tui::ErrorBox("No Text File to Print!"); }},
      {cmDeleteFile, [](Menue&) { DeleteFileCommand(); }},
      {cmDOSShell, [](Menue& app) { app.DosShell(); }},
      {cmLoadImage, [](Menue&) { LoadImageCommand(); }},
      {cmDisplayImage, [](Menue&) { DisplayImageCommand(); }},
      {cmLoadPalette, [](Menue&) { LoadPaletteCommand(); }},
      {cmSetStdPalette, [](Menue&) { StandardPaletteCommand(); }},
      {cmNegative, [](Menue&) { NegativeCommand(); }},
      {cmSetBkAndRange, [](Menue&) { SetBkAndRangeCommand(); }},
      {cmScale, [](Menue&) { ScaleCommand(); }},
      {cmSmooth, [](Menue&) { SmoothCommand(); }},
      {cmMedian, [](Menue&) { MedianCommand(); }},
      {cmDisplayParam, [](Menue&) { DisplayParamCommand(); }},
      {cmEditParam, [](Menue&) { EditParamCommand(); }},
      {cmBlinkImages, [](Menue&) { BlinkImagesCommand(); }},
      {cmPrinterSetup, [](Menue&) { PrinterSetup(InitData.PrinterCodes); }},
      {cmSetPath, [](Menue&) { DoSetPath(); }},
      {cmSetObs, [](Menue&) { DoSetObs(); }},
      {cmSetCCD, [](Menue&) { DoSetCCD(); }},
      {cmSettings, [](Menue&) { DoSettings(); }},
      {cmSetUser, [](Menue&) { DoSetUser(); }},
      {cmCalibration, [](Menue&) { DoCalibration(); }},
      {cmHelp, [](Menue&) { DoHelp(); }},
      {cmAbout, [](Menue&) { DoAbout(); }},
      {cmDrawChart, [](Menue&) { ChartCommand(false); }},
      {cmSelectStars, [](Menue&) { ChartCommand(true); }},
      {cmRecallStars, [](Menue&) { RecallCommand(); }},
      {cmMatchStars, [](Menue&) { MatchReferenceStarsCommand(); }},
      {cmMeasureAllStars, [](Menue&) { MeasureAllStarsCommand(); }},
      {cmMeasureSeries, [](Menue&) { MeasureSeriesCommand(); }},
      {cmStackOnObject, [](Menue&) { StackOnObjectCommand(); }},
      {cmStackOnStars, [](Menue&) { StackOnStarsCommand(); }},
      {cmSetCatalog, [](Menue&) { DoSetCatalog(); }},
      {cmMeasurePos, [](Menue&) { MeasurePositionCommand(false); }},
      {cmMeasurePosMag, [](Menue&) { MeasurePositionCommand(true); }},
      {cmRemeasure, [](Menue&) { RemeasureCommand(); }},
      {cmDisplayInfo, [](Menue&) { DisplayInfoCommand(); }},
      {cmLoadElem, [](Menue&) { LoadElements(); }},
      {cmStoreElem, [](Menue&) { StoreElements(); }},
      {cmKnownObjects, [](Menue&) { KnownObjectsCommand(); }},
      {cmSaveElem, [](Menue&) { SaveElements(); }},
      {cmDiscardElem, [](Menue&) { DiscardElements(); }},
      {cmDisplayElem, [](Menue&) { DisplayElements(); }},
      {cmEditCometElem, [](Menue&) { EditElements(true); }},
      {cmEditPlanetElem, [](Menue&) { EditElements(false); }},
      {cmCalcEvening, [](Menue&) { CalcEphemeris(evening); }},
      {cmCalcTime, [](Menue&) { CalcEphemeris(selTime); }},
      {cmCalcMorning, [](Menue&) { CalcEphemeris(morning); }},
      {cmScanElems, [](Menue&) { ScanCommand(false); }},
      {cmScanOpp, [](Menue&) { ScanCommand(true); }},
  };
  // The map is never changed after it is built, so references into it stay valid.
  return routines;
}

}  // namespace

// The pointer addresses the entry inside the static map and stays valid for the life of the
// program.
const CommandRoutine* FindCommandRoutine(Command command) {
  const auto& routines = Routines();
  const auto it = routines.find(command);
  // Null for any command without an entry here.
  return it == routines.end() ? nullptr : &it->second;
}

}  // namespace qv

// The program's command numbers (the menu commands) and the history lists of its dialogs.
// A history list shares the number of the command whose dialog uses it.
#pragma once

#include "platform/textui/commands.h"

namespace qv {

using tui::Command;

inline constexpr Command cmLoadImage = 101;
inline constexpr Command cmFileView = 102;
inline constexpr Command cmPrinterSetup = 103;
inline constexpr Command cmDeleteFile = 104;
inline constexpr Command cmDOSShell = 105;
inline constexpr Command cmDrawChart = 106;
inline constexpr Command cmDisplayImage = 107;
inline constexpr Command cmDisplayParam = 108;
inline constexpr Command cmLoadPalette = 109;
inline constexpr Command cmSetStdPalette = 110;
inline constexpr Command cmNegative = 111;
inline constexpr Command cmSelectStars = 112;
inline constexpr Command cmRecallStars = 113;
inline constexpr Command cmMeasurePos = 114;
inline constexpr Command cmMeasurePosMag = 115;
inline constexpr Command cmRemeasure = 117;
inline constexpr Command cmDisplayInfo = 118;
inline constexpr Command cmSetBkAndRange = 119;
inline constexpr Command cmScale = 120;
inline constexpr Command cmSmooth = 121;
inline constexpr Command cmMedian = 122;
inline constexpr Command cmBlinkImages = 123;
inline constexpr Command cmEditParam = 124;
inline constexpr Command cmLoadElem = 125;
inline constexpr Command cmSetCatalog = 126;
inline constexpr Command cmSaveElem = 127;
inline constexpr Command cmDiscardElem = 128;
inline constexpr Command cmCalcMorning = 129;
inline constexpr Command cmCalcTime = 130;
inline constexpr Command cmCalcEvening = 131;
inline constexpr Command cmScanElems = 132;
inline constexpr Command cmScanOpp = 133;
inline constexpr Command cmDisplayElem = 134;
inline constexpr Command cmEditCometElem = 135;
inline constexpr Command cmEditPlanetElem = 136;
inline constexpr Command cmSetPath = 137;
inline constexpr Command cmSetObs = 138;
inline constexpr Command cmSetCCD = 139;
inline constexpr Command cmSettings = 140;
inline constexpr Command cmSetUser = 141;
inline constexpr Command cmHelp = 142;
inline constexpr Command cmAbout = 143;
inline constexpr Command cmStoreElem = 144;
inline constexpr Command cmKnownObjects = 145;
inline constexpr Command cmMatchStars = 146;
inline constexpr Command cmMeasureAllStars = 147;
inline constexpr Command cmMeasureSeries = 148;
inline constexpr Command cmStackOnObject = 149;
inline constexpr Command cmCalibration = 170;
// 150 and 151 are the mid-exposure dialog's; 152..156 and 158..161 the series and stack
// windows' buttons.
inline constexpr Command cmStackOnStars = 157;
// Taken by a focused text file window; they reach the application only without one.
inline constexpr Command cmPrintFile = 198;
inline constexpr Command cmSaveFile = 199;

// History lists of the shell's own file dialogs; the image, palette, element and catalogue
// dialogs keep theirs (101, 109, 125, 126) beside their commands.
inline constexpr int hlChangeDir = tui::kCmChangeDir;
inline constexpr int hlFileView = 102;
inline constexpr int hlDeleteFile = 104;
inline constexpr int hlSaveFile = 199;

}  // namespace qv

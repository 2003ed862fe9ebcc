/*
 * Builds and runs the starting-date dialog of the ephemeris and scan commands and turns its fields
 * into a StartingDate. The layout follows the mode: time fields only where AsksForTime says so,
 * magnitude and altitude limits and an object-source choice for the scans, and step size,
 * iterations and a variation box otherwise. The initial texts come from InitialStartingDate over
 * LastState and InitData. After OK, the texts are parsed and ApplyStartingDate gives the result.
 * The scans' source choice is kept in this file between calls.
 */
#include "ephem/commands/get_starting_date.h"

#include <memory>
#include <string>

#include "core/last_state.h"
#include "core/report_settings.h"
#include "core/settings.h"
#include "core/setting_ranges.h"
#include "core/shell_services.h"
#include "ephem/table_fields.h"
#include "platform/base/numeric.h"
#include "platform/host/files.h"
#include "platform/textui/button.h"
#include "platform/textui/cluster.h"
#include "platform/textui/dialog.h"
#include "platform/textui/input_line.h"
#include "platform/textui/label.h"
#include "platform/textui/labelled_input.h"
#include "platform/textui/program.h"

namespace qv {

namespace {

const char* TitleOf(EphemerisMode mode) {
  if (mode == scan) return "Scan Elements";
  if (mode == scanOpp) return "Scan Oppositions";
  return "Calculate Ephemeris";
}

// Each height leaves one row below the buttons at b..b+2. For example, a non-scan mode with the
// time row has r = 6 and b = 12, so its buttons end at 14 and the height is 15; without the time
// row, r = 4 and the height is 13.
int HeightOf(EphemerisMode mode) {
  switch (mode) {
    case selTime: return 15;
    case scan: return 17;
    case scanOpp: return 15;
    default: return 13;
  }
}

// The scans' source as last chosen; the element files until the store's choices are taken.
ScanObjectSource lastSource = ScanObjectSource::kElementFiles;

tui::InputLine* AddIntField(tui::Dialog& dialog, const tui::Rect& labelBounds, const std::string& label,
                            const tui::Rect& bounds, int maxLength, int min, int max, const std::string& text) {
  return tui::AddLabelledInput(dialog, labelBounds, label, bounds, maxLength,
                               std::make_unique<tui::RangeValidator>(min, max), text);
}

// A field's value cut to a whole number; a field the mode does not show counts as 0.
int WholeNumber(const tui::InputLine* line) {
  // Trunc cuts toward zero.
  return line != nullptr ? static_cast<int>(Trunc(ParseReal(line->data()).value)) : 0;
}

// The real counterpart of WholeNumber; an absent field gives 0.0.
float RealNumber(const tui::InputLine* line) {
  return line != nullptr ? static_cast<float>(ParseReal(line->data()).value) : 0.0f;
}

// For example, 7 becomes "07".
std::string TwoDigits(int value) { return ZeroPadInt(value, 2); }

}  // namespace

tui::Command GetStartingDate(EphemerisMode mode, StartingDate& result) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return tui::kCmCancel;
  const StartingDateFields initial = InitialStartingDate(LastState, InitData);
  const bool scanning = IsScanMode(mode);
  // The first row after the date row (row 2) and the optional time row (row 4): 6 when the time is
  // asked for, else 4.
  const int r = AsksForTime(mode) ? 6 : 4;
  // Scans are two columns wider, because their limit labels reach column 35.
  tui::Dialog dialog(scanning ? 37 : 35, HeightOf(mode), TitleOf(mode));

  tui::InputLine* year = AddIntField(dialog, {2, 2, 21, 3}, "~D~ate:            y", {14, 2, 20, 3}, 4, 1900, 2100,
                                     FormatInt(initial.year, 4));
  tui::InputLine* month = AddIntField(dialog, {25, 2, 27, 3}, "m", {22, 2, 26, 3}, 2, 1, 12, TwoDigits(initial.month));
  tui::InputLine* day = AddIntField(dialog, {31, 2, 33, 3}, "d", {28, 2, 32, 3}, 2, 1, 31, TwoDigits(initial.day));
  tui::InputLine *hour = nullptr, *minute = nullptr;
  if (AsksForTime(mode)) {
    hour = AddIntField(dialog, {2, 4, 27, 5}, "~T~ime (UT):             h", {22, 4, 26, 5}, 2, 0, 23,
                       TwoDigits(initial.hour));
    minute = AddIntField(dialog, {31, 4, 33, 5}, "m", {28, 4, 32, 5}, 2, 0, 59, TwoDigits(initial.minute));
  }
  tui::InputLine *magnitude = nullptr, *altitude = nullptr;
  tui::InputLine *stepDays = nullptr, *stepHours = nullptr, *stepMinutes = nullptr, *lines = nullptr;
  tui::CheckBoxes* variation = nullptr;
  tui::RadioButtons* source = nullptr;
  if (scanning) {
    magnitude = tui::AddLabelledInput(dialog, {2, r, 35, r + 1}, "~M~ag Limit:                   mag",
                                      {26, r, 32, r + 1}, 4, tui::RealRangeValidator(kScanMagnitudeRange.min, kScanMagnitudeRange.max),
                                      FormatReal(initial.magnitudeLimit, 0, 1));
    altitude = tui::AddLabelledInput(dialog, {2, r + 2, 33, r + 3},
                                     std::string("~A~ltitude Limit:              ") + kDegreeSign,
                                     {25, r + 2, 32, r + 3}, 5, tui::RealRangeValidator(kScanAltitudeRange.min, kScanAltitudeRange.max),
                                     FormatReal(initial.altitudeLimit, 0, 1));
    // The store's choices only when there is one (FileExists: a damaged store is said at the scan).
    const bool haveStore = FileExists(ReportSettings.OrbitStore);
    // When the store file is missing, a remembered store choice falls back to element files, since
    // the two store items are disabled below.
    if (!haveStore) lastSource = ScanObjectSource::kElementFiles;
    // The item order must match the ScanObjectSource values, because item indices are cast to and
    // from them.
    auto sourceButtons = std::make_unique<tui::RadioButtons>(
        tui::Rect(3, r + 4, 34, r + 7), std::vector<std::string>{"~E~lement files", "~O~rbit store", "~B~oth"});
    dialog.Add<tui::Label>(tui::Rect(2, r + 3, 34, r + 4), "Objects from:", sourceButtons.get());
    // Insert takes the buttons. The pointer it returns is kept for reading the choice after the
    // dialog closes.
    source = dialog.Insert(std::move(sourceButtons));
    source->SetItemEnabled(static_cast<int>(ScanObjectSource::kOrbitStore), haveStore);
    source->SetItemEnabled(static_cast<int>(ScanObjectSource::kBoth), haveStore);
    source->SetValue(static_cast<int>(lastSource));
  } else {
    // Only selTime steps in days, hours and minutes; the other ephemeris modes step in whole days.
    if (mode == selTime) {
      stepDays = AddIntField(dialog, {2, r, 21, r + 1}, "~S~tepsize:        d", {16, r, 20, r + 1}, 2, 0, 31,
                             TwoDigits(initial.stepDays));
      stepHours = AddIntField(dialog, {25, r, 27, r + 1}, "h", {22, r, 26, r + 1}, 2, 0, 23, TwoDigits(initial.stepHours));
      stepMinutes =
          AddIntField(dialog, {31, r, 33, r + 1}, "m", {28, r, 32, r + 1}, 2, 0, 59, TwoDigits(initial.stepMinutes));
    } else {
      stepDays = AddIntField(dialog, {2, r, 33, r + 1}, "~S~tepsize:                    d", {28, r, 32, r + 1}, 2, 0,
                             31, TwoDigits(initial.stepDays));
    }
    // For example, 5 lines show as "005".
    lines = AddIntField(dialog, {2, r + 2, 32, r + 3}, "~I~terations:                   ", {27, r + 2, 32, r + 3}, 3,
                        1, 999, ZeroPadInt(initial.lines, 3));
    variation = dialog.Add<tui::CheckBoxes>(tui::Rect(2, r + 4, 25, r + 5),
                                            std::vector<std::string>{"Display ~V~ariation"});
    variation->SetChecked(0, initial.variation);
  }
  // Scans fill rows r..r+7, so their buttons start at r+8; the other modes end with the variation
  // box at r+4, so theirs start at r+6.
  const int b = scanning ? r + 8 : r + 6;
  dialog.Add<tui::Button>(tui::Rect(11, b, 21, b + 2), "O~K~", tui::kCmOK, tui::kButtonDefault);
  dialog.Add<tui::Button>(tui::Rect(22, b, 32, b + 2), "Cancel", tui::kCmCancel);
  year->Select();

  // Any closing command but OK is reported as Cancel, and `result` is left untouched.
  if (program->ExecView(dialog) != tui::kCmOK) return tui::kCmCancel;
  StartingDateFields fields;
  // Fields the mode does not show come in as 0, for example the hour and minute when the time is
  // not asked, or the step hours outside selTime.
  fields.year = WholeNumber(year);
  fields.month = WholeNumber(month);
  fields.day = WholeNumber(day);
  fields.hour = WholeNumber(hour);
  fields.minute = WholeNumber(minute);
  fields.stepDays = WholeNumber(stepDays);
  fields.stepHours = WholeNumber(stepHours);
  fields.stepMinutes = WholeNumber(stepMinutes);
  fields.lines = WholeNumber(lines);
  // False when the dialog has no variation box, as in the scans.
  fields.variation = variation != nullptr && variation->Checked(0);
  fields.magnitudeLimit = RealNumber(magnitude);
  fields.altitudeLimit = RealNumber(altitude);
  result = ApplyStartingDate(mode, fields, LastState, InitData);
  // Only the scans have the source buttons. For other modes, result.source stays as
  // ApplyStartingDate set it.
  if (source != nullptr) {
    lastSource = static_cast<ScanObjectSource>(source->value());
    result.source = lastSource;
  }
  return tui::kCmOK;
}

}  // namespace qv

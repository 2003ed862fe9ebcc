/*
 * Builds the Star Chart dialog from the texts InitialChartEntry makes and runs it modally. On OK
 * it reads the texts back through CentreOfEntry and EntryValue into the reference arguments, the
 * settings record and the last-state record. Every input line carries a range validator. With the
 * equinox line shown, the dialog is two rows taller, and the field, rotation and magnitude rows
 * and the buttons move down by two.
 */
#include "catalogues/chart/chart_dialog.h"

#include <memory>
#include <string>

#include "catalogues/chart/chart_entry.h"
#include "core/setting_ranges.h"
#include "core/shell_services.h"
#include "platform/textui/button.h"
#include "platform/textui/dialog.h"
#include "platform/textui/input_line.h"
#include "platform/textui/labelled_input.h"
#include "platform/textui/program.h"

namespace qv {

namespace {

// FieldX follows FieldY at this ratio: a field height of 30' gives a width of 39.99'.
constexpr float kFieldWidthPerHeight = 1.333f;

// Adds a label from `labelLeft` to `labelRight` and, over its blanks, the input line from
// `left` to `right` on `row`; returns the input line.
tui::InputLine* AddField(tui::Dialog& dialog, int row, int left, int right, int labelLeft, int labelRight,
                         const std::string& label, int maxLength, std::unique_ptr<tui::Validator> validator,
                         const std::string& text) {
  // Label and input share one row, with the input inside the label's span: the RA hours label runs
  // from column 2 to 16 and its input from 11 to 15.
  return tui::AddLabelledInput(dialog, tui::Rect(labelLeft, row, labelRight, row + 1), label,
                               tui::Rect(left, row, right, row + 1), maxLength, std::move(validator), text);
}

// Whole-number fields: RA hours 0..23, minutes and seconds 0..59, and Dec degrees -89..89.
std::unique_ptr<tui::Validator> Integers(int min, int max) {
  return std::make_unique<tui::RangeValidator>(min, max);
}

}  // namespace

tui::Command GetChartData(bool ShowEquinox, double& Ra, double& De, float& Field, float& Rot,
                          float& Mag, InitDataType& init, LastStateType& last) {
  tui::Program* program = tui::Program::Current();
  // Without a running program nothing is shown, no argument changes, and the caller sees Cancel.
  if (program == nullptr) return tui::kCmCancel;
  const ChartEntry initial = InitialChartEntry(Ra, De, Field, Rot, Mag);
  tui::Dialog dialog(31, ShowEquinox ? 17 : 15, "Star Chart");
  tui::InputLine* raH = AddField(dialog, 2, 11, 15, 2, 16, "~R~.A.:       h", 2, Integers(0, 23), initial.raH);
  tui::InputLine* raM = AddField(dialog, 2, 17, 21, 20, 22, "m", 2, Integers(0, 59), initial.raM);
  tui::InputLine* raS = AddField(dialog, 2, 23, 27, 26, 28, "s", 2, Integers(0, 59), initial.raS);
  // Three characters, so that a sign fits before two digits, as in -45.
  tui::InputLine* deD = AddField(dialog, 4, 10, 15, 2, 16, "~D~ec:        \xF8", 3, Integers(-89, 89), initial.deD);
  tui::InputLine* deM = AddField(dialog, 4, 17, 21, 20, 22, "'", 2, Integers(0, 59), initial.deM);
  tui::InputLine* deS = AddField(dialog, 4, 23, 27, 26, 28, "\"", 2, Integers(0, 59), initial.deS);
  tui::InputLine* equinox = nullptr;
  if (ShowEquinox) {
    equinox = AddField(dialog, 6, 19, 27, 2, 20, "~E~quinox:       J", 6, tui::RealRangeValidator(1800, 2100),
                       initial.equinox);
  }
  // The first row after the centre, and after the equinox when that line is shown.
  const int r = ShowEquinox ? 8 : 6;
  tui::InputLine* field = AddField(dialog, r, 15, 21, 2, 22, "~F~ield:            '", 4,
                                   tui::RealRangeValidator(kChartFieldRange.min, kChartFieldRange.max), initial.field);
  tui::InputLine* rot = AddField(dialog, r + 2, 16, 21, 2, 22, "Field Ro~t~.:         \xF8", 3,
                                 tui::RealRangeValidator(kChartRotationRange.min, kChartRotationRange.max), initial.rot);
  tui::InputLine* mag = AddField(dialog, r + 4, 15, 21, 2, 24, "~M~ag Limit:        mag", 4,
                                 tui::RealRangeValidator(kChartMagnitudeRange.min, kChartMagnitudeRange.max), initial.mag);
  dialog.Add<tui::Button>(tui::Rect(7, r + 6, 17, r + 8), "O~K~", tui::kCmOK, tui::kButtonDefault);
  dialog.Add<tui::Button>(tui::Rect(18, r + 6, 28, r + 8), "Cancel", tui::kCmCancel);
  raH->Select();

  const tui::Command command = program->ExecView(dialog);
  // Any command other than OK leaves all arguments, `init` and `last` untouched.
  if (command != tui::kCmOK) return command;
  ChartEntry entry;
  entry.raH = raH->data();
  entry.raM = raM->data();
  entry.raS = raS->data();
  entry.deD = deD->data();
  entry.deM = deM->data();
  entry.deS = deS->data();
  // Without the equinox line the entry keeps its default, and CentreOfEntry is told not to use it.
  if (equinox != nullptr) entry.equinox = equinox->data();
  const ChartCentre centre = CentreOfEntry(entry, ShowEquinox);
  Ra = centre.ra_hours;
  De = centre.de_deg;
  // The last state keeps the J2000.0 centre, narrowed to float.
  last.Ra = static_cast<float>(Ra);
  last.De = static_cast<float>(De);
  last.chartCentred = true;
  // A text that gives no number reads as 0 through EntryValue.
  Field = static_cast<float>(EntryValue(field->data()));
  init.FieldY = Field;
  init.FieldX = Field * kFieldWidthPerHeight;
  Mag = static_cast<float>(EntryValue(mag->data()));
  init.Mag = Mag;
  Rot = static_cast<float>(EntryValue(rot->data()));
  init.Rot = Rot;
  return command;
}

}  // namespace qv

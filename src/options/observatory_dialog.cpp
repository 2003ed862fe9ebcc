/*
 * Shows the "Observatory" dialog on InitData, with real-number fields for the place, height, time
 * zone and tracking frequency and text fields for the code, tracking unit, names and telescope.
 * The pointers kept from each Add call are read only after ExecView returns OK, when every field
 * is written back. The code and the unit go through WithBlanks both when shown and when stored, so
 * both keep a fixed width.
 */
#include "options/observatory_dialog.h"

#include "core/settings.h"
#include "core/text_utils.h"
#include "options/dialog_fields.h"
#include "options/setting_text_validator.h"
#include "platform/textui/program.h"

namespace qv {

namespace {

// Typing in each real field is capped at 8 characters, the same width of 8 that each RealField is
// shown in.
constexpr int kNumberLength = 8;
constexpr int kCodeLength = 8;
constexpr int kUnitLength = 3;
constexpr int kNameLength = 40;

}  // namespace

void DoSetObs() {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  tui::Dialog dialog(48, 21, "Observatory");
  // The label box runs from column 2 to 30 and its blank stretch lies under the input line at
  // columns 19 to 29, so the character at the label's end shows just right of the field.
  tui::InputLine* longitude =
      AddRealInput(dialog, tui::Rect(2, 2, 30, 3), " Western L~o~ng.:           \xF8",
                   tui::Rect(19, 2, 29, 3), kNumberLength, {InitData.Long, 8, 4, kLongitudeRange});
  tui::InputLine* latitude =
      AddRealInput(dialog, tui::Rect(2, 4, 30, 5), " Northern L~a~t.:           \xF8",
                   tui::Rect(19, 4, 29, 5), kNumberLength, {InitData.Lat, 8, 4, kLatitudeRange});
  tui::InputLine* height =
      AddRealInput(dialog, tui::Rect(2, 6, 30, 7), "        ~H~eight:           m",
                   tui::Rect(19, 6, 29, 7), kNumberLength, {InitData.Height, 8, 1, kHeightRange});
  tui::InputLine* timeZone =
      AddRealInput(dialog, tui::Rect(2, 8, 30, 9), "     Time ~Z~one:           h",
                   tui::Rect(19, 8, 29, 9), kNumberLength, {InitData.TimeZone, 8, 1, kTimeZoneRange});
  // The code is shown through the same WithBlanks call that stores it, so an unchanged code goes
  // back as the same 8-character text; kReportCode makes the validator refuse what a report code
  // may not hold.
  tui::InputLine* code = AddSettingInput(dialog, tui::Rect(2, 10, 19, 11), "Observat. ~C~ode:",
                                         tui::Rect(19, 10, 29, 11), kCodeLength,
                                         WithBlanks(InitData.ObsCode, -kCodeLength),
                                         CheckedText("The observatory code", SettingText::kReportCode));
  // One label runs across the tracking figure and its unit: "... <figure> <unit> at 1"/min".
  tui::InputLine* tracking = AddRealInput(dialog, tui::Rect(2, 12, 45, 13), "Tracking ~F~req.:" + std::string(18, ' ') + "at 1\"/min",
      tui::Rect(19, 12, 29, 13), kNumberLength, {InitData.TrackFreq, 8, 1, kTrackFreqRange});
  // The unit has no label of its own: it sits in the blank stretch of the tracking label, between
  // the figure and "at 1"/min", so it is built and inserted directly with its own validator.
  auto unitLine = std::make_unique<tui::InputLine>(tui::Rect(30, 12, 35, 13), kUnitLength);
  unitLine->SetData(InitData.TrackUnit);
  unitLine->SetValidator(CheckedText("The tracking unit"));
  tui::InputLine* unit = dialog.Insert(std::move(unitLine));
  tui::InputLine* name = AddSettingInput(dialog, tui::Rect(2, 14, 20, 15), "Observat. ~N~ame:",
                                         tui::Rect(19, 14, 45, 15), kNameLength, InitData.ObsName,
                                         CheckedText("The observatory name"));
  tui::InputLine* scope = AddSettingInput(dialog, tui::Rect(2, 16, 20, 17), "     ~T~elescope:",
                                          tui::Rect(19, 16, 45, 17), kNameLength, InitData.Scope,
                                          CheckedText("The telescope"));
  AddOkCancel(dialog, tui::Rect(24, 18, 34, 20), tui::Rect(35, 18, 45, 20));
  // Cancel leaves every observatory setting as it was.
  if (program->ExecView(dialog) != tui::kCmOK) return;

  // RealValue reads numbers that the range validators accepted when the dialog closed with OK.
  InitData.Long = RealValue(*longitude);
  InitData.Lat = RealValue(*latitude);
  InitData.Height = RealValue(*height);
  InitData.TimeZone = RealValue(*timeZone);
  InitData.TrackFreq = RealValue(*tracking);
  // The unit is padded to 3 characters with WithBlanks, as the code is to 8.
  InitData.TrackUnit = WithBlanks(unit->data(), -kUnitLength);
  InitData.Scope = scope->data();
  InitData.ObsName = name->data();
  InitData.ObsCode = WithBlanks(code->data(), -kCodeLength);
}

}  // namespace qv

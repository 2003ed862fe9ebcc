/*
 * Implements the "Mid Exposure Calculation" dialog and its opening button. The constructor
 * proposes a series start from the image parameters. AddData checks the start and integration
 * fields, inserts an entry into a sorted list and proposes that exposure's end as the next start;
 * DelData removes the focused entry. On OK, CalcTime computes the exposure-weighted mean mid-point
 * of the list and writes it into the hour, minute and seconds fields of the image parameter
 * dialog, which both classes hold by pointer. MidExButton runs the dialog modally when pressed.
 */
#include "images/dialogs/mid_exposure_dialog.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/shell_services.h"
#include "images/image_date.h"
#include "platform/textui/labelled_input.h"
#include "images/params/mid_exposure_time.h"
#include "platform/base/numeric.h"
#include "platform/screen/screen.h"
#include "platform/textui/message_box.h"
#include "platform/textui/program.h"
#include "platform/textui/scroll_bar.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

constexpr int kDialogWidth = 54;
constexpr int kDialogHeight = 18;
// The tone of a Remove with nothing to remove.
constexpr int kNothingToRemoveHz = 1000;
// Duration of that beep; the value is passed to Screen::Beep together with kNothingToRemoveHz.
constexpr int kNothingToRemoveMs = 70;

// The number an input line holds (its validator has passed it).
double Number(const tui::InputLine& line) { return ParseReal(line.data()).value; }

// Whether the line's value passes its validator; the validator reports when not.
bool Checked(const tui::InputLine& line) {
  // A line without a validator always counts as valid.
  const tui::Validator* validator = line.validator();
  if (validator == nullptr || validator->IsValid(line.data())) return true;
  validator->Error();
  return false;
}

void ShowTwoDigits(tui::InputLine& line, int value) {
  // Redrawing at once makes the new value visible while the dialog stays open, for example 7 shown
  // as "07".
  line.SetData(ZeroPadInt(value, 2));
  line.DrawView();
}

}  // namespace

MidExDialog::MidExDialog(tui::InputLine* hourInput, tui::InputLine* minInput, tui::InputLine* secInput,
                         const ParamType& param, float timeZone)
    : tui::Dialog(kDialogWidth, kDialogHeight, "Mid Exposure Calculation"),
      HourInput(hourInput),
      MinInput(minInput),
      SecInput(secInput),
      Param(param),
      TimeZone(timeZone) {
  // The proposed start fills the three start fields below.
  const ClockTime start = ProposedSeriesStart(Param, TimeZone);
  Add<tui::StaticText>(tui::Rect(2, 2, 53, 3), "Single Exposure Data:      Exposure List (UT):");
  Add<tui::StaticText>(tui::Rect(2, 4, 28, 5), "Time Zone: " + FormatReal(TimeZone, 5, 1) + "h from UT");
  // The start hour accepts 0..24, one more than the image parameter dialog's hour field.
  HInput = tui::AddLabelledInput(*this, tui::Rect(2, 6, 16, 7), "S~t~art:      h",
      tui::Rect(11, 6, 15, 7), 2, std::make_unique<tui::RangeValidator>(0, 24), ZeroPadInt(start.hour, 2));
  MInput = tui::AddLabelledInput(*this, tui::Rect(20, 6, 22, 7), "m",
      tui::Rect(17, 6, 21, 7), 2, std::make_unique<tui::RangeValidator>(0, 59), ZeroPadInt(start.min, 2));
  SInput = tui::AddLabelledInput(*this, tui::Rect(26, 6, 28, 7), "s",
      tui::Rect(23, 6, 27, 7), 2, std::make_unique<tui::RangeValidator>(0, 59), ZeroPadInt(start.sec, 2));
  // The integration time accepts 0..9999 seconds and is shown without decimals.
  ExpInput = tui::AddLabelledInput(*this, tui::Rect(2, 8, 28, 9), "Inte~g~ration Time:       s",
      tui::Rect(21, 8, 27, 9), 4, tui::RealRangeValidator(0, 9999), FormatReal(Param.SingleExp, 4, 0));
  Add<tui::Button>(tui::Rect(2, 10, 12, 12), "~R~emove", cmRemoveExposure);
  Add<tui::Button>(tui::Rect(13, 10, 23, 12), "~A~dd >>", cmAddExposure, tui::kButtonDefault);
  Add<tui::Button>(tui::Rect(2, 15, 12, 17), "O~K~", tui::kCmOK);
  Add<tui::Button>(tui::Rect(13, 15, 23, 17), "Cancel", tui::kCmCancel);
  auto* bar = Add<tui::ScrollBar>(tui::Rect(50, 4, 51, 16));
  // The collection is sorted, so entries stand in text order, not in the order they were added.
  TimeBox = Add<tui::ListBox>(tui::Rect(30, 4, 50, 16), bar, tui::StringCollection(/*sorted=*/true));
  HInput->Select();
}

bool MidExDialog::HandleEvent(const tui::UiEvent& event) {
  if (event.kind == tui::EventKind::kCommand) {
    switch (event.command) {
      case cmAddExposure:
        AddData();
        break;
      case cmRemoveExposure:
        DelData();
        break;
      case tui::kCmOK:
        // When CalcTime returns false, the OK is consumed and the dialog stays open; otherwise the
        // OK goes on to the ordinary dialog handling.
        if (!CalcTime()) return true;
        break;
      default:
        break;
    }
  }
  return tui::Dialog::HandleEvent(event);
}

void MidExDialog::AddData() {
  // Stops at the first invalid field, whose validator has already reported the error.
  for (const tui::InputLine* line : {HInput, MInput, SInput, ExpInput}) {
    if (!Checked(*line)) return;
  }
  const double h = Number(*HInput);
  const double m = Number(*MInput);
  const double s = Number(*SInput);
  const double e = Number(*ExpInput);
  // The start is converted from clock time to UT before the entry is built.
  TimeBox->items().Insert(ExposureEntry(StartInUT(Param.Date, h, m, s, TimeZone), e));
  // The list's range is updated to the new count before the last item is focused and drawn.
  TimeBox->SetRange(TimeBox->items().size());
  TimeBox->FocusItem(TimeBox->items().size() - 1);
  TimeBox->DrawView();
  // The next start is computed from the clock-time fields, so the proposal is again in clock time.
  const ClockTime next = NextStart(Param.Date, h, m, s, e);
  ShowTwoDigits(*HInput, next.hour);
  ShowTwoDigits(*MInput, next.min);
  ShowTwoDigits(*SInput, next.sec);
  // Typing replaces the proposal, as in a field entered with Tab.
  HInput->Select();
  HInput->SelectAll();
}

void MidExDialog::DelData() {
  const int count = TimeBox->items().size();
  const int focused = TimeBox->focusedItem();
  // A focus index outside the list counts as nothing to remove, just like an empty list.
  if (count == 0 || focused < 0 || focused >= count) {
    TheScreen().Beep(kNothingToRemoveHz, kNothingToRemoveMs);
    return;
  }
  TimeBox->items().RemoveAt(focused);
  TimeBox->SetRange(TimeBox->items().size());
  TimeBox->DrawView();
}

bool MidExDialog::CalcTime() {
  const std::vector<std::string>& entries = TimeBox->items().items();
  // With an empty list, OK closes the dialog and leaves the time fields as they were.
  if (entries.empty()) return true;
  const std::optional<MidExposure> mean = MeanMidExposure(entries);
  if (!mean) {
    tui::ErrorBox("The exposure times of the list sum to 0 s:\rthere is no mid-exposure time.");
    return false;
  }
  // A mismatch with the header's exposure time only warns; the mean is still written.
  if (ExposureSumDiffers(mean->exposureSum, Param.ExpTime)) {
    tui::WarningBox(
        "The sum of exposure times is different from the total exposure time as given in the image header.");
  }
  ShowTwoDigits(*HourInput, mean->time.hour);
  ShowTwoDigits(*MinInput, mean->time.min);
  // midTime carries only seconds and milliseconds, so that SecondsText formats them the same way
  // as the image parameter dialog.
  ImageDateTime midTime;
  midTime.Sec = static_cast<Word>(mean->time.sec);
  midTime.Msec = static_cast<Word>(mean->time.msec);
  SecInput->SetData(SecondsText(midTime));
  SecInput->DrawView();
  // The start fields hold the proposal for a further exposure, which need not be valid.
  for (tui::InputLine* line : {HInput, MInput, SInput}) line->SetValidator(nullptr);
  return true;
}

MidExButton::MidExButton(const tui::Rect& bounds, std::string title, tui::Command command, std::uint8_t flags,
                         tui::InputLine* hourInput, tui::InputLine* minInput, tui::InputLine* secInput,
                         const ParamType& param, float timeZone)
    : tui::Button(bounds, std::move(title), command, flags),
      HourInput(hourInput),
      MinInput(minInput),
      SecInput(secInput),
      Param(param),
      TimeZone(timeZone) {}

void MidExButton::Press() {
  // A button that cannot be pressed neither reacts nor opens the dialog.
  if (!pressable()) return;
  tui::Button::Press();
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  // The dialog writes its result into the time fields itself; how it ended does not matter.
  MidExDialog dialog(HourInput, MinInput, SecInput, Param, TimeZone);
  program->ExecView(dialog);
}

}  // namespace qv

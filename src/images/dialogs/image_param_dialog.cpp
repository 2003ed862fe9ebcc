/*
 * Builds and runs the "Image Parameters" dialog. Number fields with range validators hold the date
 * and the UT time, a field with a SecondsValidator holds seconds with milliseconds, and free text
 * lines hold the observer, the object name and the designation. A Mid-Ex button gets pointers to
 * the hour, minute and seconds fields so its own dialog can fill them. Only after OK are the field
 * texts converted back into Param.Date, Param.Observer and the names in `elements`; any other
 * ending leaves all of them untouched.
 */
#include "images/dialogs/image_param_dialog.h"

#include <memory>
#include <string>
#include <utility>

#include "core/text_utils.h"
#include "images/image_date.h"
#include "platform/textui/labelled_input.h"
#include "platform/textui/message_box.h"
#include "platform/textui/validators.h"
#include "images/dialogs/mid_exposure_dialog.h"
#include "platform/base/numeric.h"
#include "platform/textui/dialog.h"
#include "platform/textui/input_line.h"
#include "platform/textui/program.h"

namespace qv {

namespace {

// Longest object name and designation.
constexpr int kNameLength = static_cast<int>(kElementNameLength);
// Length of the designation once its blanks are put in front.
constexpr int kDesignationWidth = 10;

// A date or time field: a whole number within min..max.
tui::InputLine* AddNumberField(tui::Dialog& dialog, const tui::Rect& bounds, int maxLength, int min, int max,
                               const std::string& text, const tui::Rect& labelBounds, const std::string& label) {
  // The range validator rejects values outside min..max, so FieldValue can later read the text
  // without a check.
  return tui::AddLabelledInput(dialog, labelBounds, label,
      bounds, maxLength, std::make_unique<tui::RangeValidator>(min, max), text);
}

// The seconds field: a whole or decimal number of seconds below 60, to the millisecond.
class SecondsValidator : public tui::FilterValidator {
 public:
  // Only digits, the point and a blank can be typed in the field; IsValid then checks the value as
  // a whole.
  SecondsValidator() : tui::FilterValidator("0123456789. ") {}
  // The text is valid exactly when ParseSecondsField accepts it.
  bool IsValid(const std::string& text) const override { return ParseSecondsField(text).has_value(); }
  void Error() const override { tui::ErrorBox(Named("Value not in the range 0 to 59.999.")); }
};

// Longest seconds text: "59.999".
constexpr int kSecondsLength = 6;

// The value of a field its range validator has passed.
Word FieldValue(const tui::InputLine& line) { return static_cast<Word>(ParseInt(line.data()).value); }

}  // namespace

tui::Command EditImageParam(float TimeZone, ParamType& Param, OrbitType& elements) {
  tui::Program* program = tui::Program::Current();
  // Without a running program nothing is shown or changed, and the result reads as Cancel.
  if (program == nullptr) return tui::kCmCancel;
  const ImageDateTime& d = Param.Date;
  // Four columns wider than the other fields need, for the seconds' decimals.
  tui::Dialog dialog(40, 15, "Image Parameters");
  // The year has four digits within 1900..2100; the year's label stretches to column 22 and so
  // carries the "y" beside the field.
  tui::InputLine* year = AddNumberField(dialog, tui::Rect(15, 2, 21, 3), 4, 1900, 2100, FormatInt(d.Year, 4),
                                        tui::Rect(2, 2, 22, 3), "~D~ate:             y");
  // Month and the other time parts are shown with two digits, for example 3 as "03".
  tui::InputLine* month =
      AddNumberField(dialog, tui::Rect(23, 2, 27, 3), 2, 1, 12, ZeroPadInt(d.Month, 2), tui::Rect(26, 2, 28, 3), "m");
  tui::InputLine* day =
      AddNumberField(dialog, tui::Rect(29, 2, 33, 3), 2, 1, 31, ZeroPadInt(d.Day, 2), tui::Rect(32, 2, 34, 3), "d");
  tui::InputLine* hour = AddNumberField(dialog, tui::Rect(17, 4, 21, 5), 2, 0, 23, ZeroPadInt(d.Hour, 2),
                                        tui::Rect(2, 4, 22, 5), "~T~ime (UT):        h");
  tui::InputLine* min =
      AddNumberField(dialog, tui::Rect(23, 4, 27, 5), 2, 0, 59, ZeroPadInt(d.Min, 2), tui::Rect(26, 4, 28, 5), "m");
  // The seconds keep their fraction: SecondsText writes seconds and milliseconds, and
  // kSecondsLength allows six characters.
  tui::InputLine* sec = tui::AddLabelledInput(dialog, tui::Rect(36, 4, 38, 5), "s", tui::Rect(29, 4, 37, 5),
                                              kSecondsLength, std::make_unique<SecondsValidator>(), SecondsText(d));
  // Observer, name and designation have no validator, so any text is taken as entered.
  tui::InputLine* observer = tui::AddLabelledInput(dialog, tui::Rect(2, 6, 16, 7), "~O~bserver: ",
      tui::Rect(15, 6, 33, 7), 30, nullptr, Param.Observer);
  tui::InputLine* name = tui::AddLabelledInput(dialog, tui::Rect(2, 8, 34, 9), "Object ~N~ame:                 ",
      tui::Rect(21, 8, 33, 9), kNameLength, nullptr, elements.Name);
  tui::InputLine* designation =
      tui::AddLabelledInput(dialog, tui::Rect(2, 10, 34, 11), "Obj. Desi~g~nation:            ",
          tui::Rect(21, 10, 33, 11), kNameLength, nullptr, elements.ShortName);
  // The button holds its own copy of Param, so its dialog sees the parameters as they were when
  // this dialog was built.
  dialog.Add<MidExButton>(tui::Rect(2, 12, 12, 14), "Mid-~E~x", tui::kCmNone, tui::kButtonNormal, hour, min, sec, Param,
                          TimeZone);
  dialog.Add<tui::Button>(tui::Rect(13, 12, 23, 14), "O~K~", tui::kCmOK, tui::kButtonDefault);
  dialog.Add<tui::Button>(tui::Rect(24, 12, 34, 14), "Cancel", tui::kCmCancel);
  year->Select();
  const tui::Command result = program->ExecView(dialog);
  if (result != tui::kCmOK) return result;
  // FieldValue converts the text without checking whether the conversion succeeded.
  Param.Date.Year = FieldValue(*year);
  Param.Date.Month = FieldValue(*month);
  Param.Date.Day = FieldValue(*day);
  Param.Date.Hour = FieldValue(*hour);
  Param.Date.Min = FieldValue(*min);
  // Seconds text that does not parse yields a default SecondsField.
  const SecondsField seconds = ParseSecondsField(sec->data()).value_or(SecondsField{});
  Param.Date.Sec = seconds.sec;
  Param.Date.Msec = seconds.msec;
  Param.Observer = observer->data();
  elements.Name = name->data();
  elements.ShortName = designation->data();
  // The negative width puts the blanks in front, so the designation ends right-aligned in 10
  // characters.
  AddBlanks(elements.ShortName, -kDesignationWidth);
  return result;
}

}  // namespace qv

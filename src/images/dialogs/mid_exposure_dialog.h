// The "Mid Exposure Calculation" dialog and the "Mid-~E~x" button of the image parameter
// dialog that opens it. The observer lists the single exposures of a series (start in clock
// time, integration time); OK writes the exposure-weighted mean of their mid-points (UT)
// into the time fields of the image parameter dialog.
#pragma once

#include <string>

#include "images/image_param.h"
#include "platform/textui/button.h"
#include "platform/textui/dialog.h"
#include "platform/textui/input_line.h"
#include "platform/textui/list_box.h"

namespace qv {

// Commands of the dialog's buttons.
inline constexpr tui::Command cmAddExposure = 150;     // "~A~dd >>"
inline constexpr tui::Command cmRemoveExposure = 151;  // "~R~emove"

class MidExDialog : public tui::Dialog {
 public:
  // hourInput, minInput, secInput: the time fields of the image parameter dialog, which
  // receive the result (not owned). param: the image parameters (copied); timeZone: hours
  // added to a clock time to obtain UT.
  MidExDialog(tui::InputLine* hourInput, tui::InputLine* minInput, tui::InputLine* secInput, const ParamType& param,
              float timeZone);

  // Add runs AddData, Remove DelData, OK CalcTime; then the ordinary dialog handling.
  bool HandleEvent(const tui::UiEvent& event) override;

  // The exposure in the start and integration fields added to the list (when they are
  // valid), and the end of that exposure proposed as the next start.
  void AddData();
  // The focused entry removed; a beep when there is none.
  void DelData();
  // The mean mid-exposure time written into the image parameter dialog's time fields.
  // False when the dialog must stay open: the exposures of the list sum to 0 s.
  bool CalcTime();

  tui::ListBox* TimeBox;
  tui::InputLine* HourInput;
  tui::InputLine* MinInput;
  tui::InputLine* SecInput;
  tui::InputLine* HInput;
  tui::InputLine* MInput;
  tui::InputLine* SInput;
  tui::InputLine* ExpInput;
  ParamType Param;
  float TimeZone;
};

class MidExButton : public tui::Button {
 public:
  MidExButton(const tui::Rect& bounds, std::string title, tui::Command command, std::uint8_t flags,
              tui::InputLine* hourInput, tui::InputLine* minInput, tui::InputLine* secInput, const ParamType& param,
              float timeZone);

  // Opens the mid-exposure dialog on the fields and parameters the button carries.
  void Press() override;

  tui::InputLine* HourInput;
  tui::InputLine* MinInput;
  tui::InputLine* SecInput;
  ParamType Param;
  float TimeZone;
};

}  // namespace qv

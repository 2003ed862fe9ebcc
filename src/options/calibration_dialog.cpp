/*
 * Runs the Calibration options dialog on a copy of CalibrationChoice. Five fields edit its text
 * directly; the colour and the combination are turned into text first and parsed back after the
 * dialog. OK or Make Masters stores and saves the choice, and Make Masters first combines the
 * frames of the raw-frames pattern into the masters folder and reports what was written and what
 * went wrong.
 */
#include "options/calibration_dialog.h"

#include "calibration/master_sets.h"
#include "core/settings.h"
#include "measurement/calibration_choice.h"
#include "night/frame_patterns.h"
#include "options/dialog_fields.h"
#include "platform/textui/button.h"
#include "platform/textui/message_box.h"
#include "platform/textui/program.h"

namespace qv {

namespace {

// AddSettingInput widens this limit to a stored value that is longer.
constexpr int kFieldLength = 255;

// The frames a pattern names: its folder part and the masks of its name part.
std::vector<std::string> FramesOf(const std::string& pattern) {
  const std::size_t slash = pattern.rfind('/');
  return slash == std::string::npos ? FramesMatching("", pattern)
                                    : FramesMatching(pattern.substr(0, slash + 1), pattern.substr(slash + 1));
}

void MakeMasters(const CalibrationSettings& choice) {
  // Both are checked before any frame is searched for.
  if (choice.mastersFolder.empty() || choice.masterFrames.empty()) {
    tui::ErrorBox("Give the masters folder and the frames\rto make the masters of.");
    return;
  }
  const MasterSetsOutcome made =
      MakeMasterSets(FramesOf(choice.masterFrames), choice.mastersFolder, choice.combination, InitData, 2);
  std::string text = made.written.empty() ? "No master made." : "Masters made:";
  for (const std::string& line : made.written) text += "\r" + line;
  for (const std::string& problem : made.problems) text += "\r" + problem;
  // Any problem turns the report into a warning; the written masters are listed before the
  // problems.
  if (made.problems.empty()) tui::MessageBox(text, tui::kMessageInformation | tui::kButtonOK);
  else tui::WarningBox(text);
}

}  // namespace

void DoCalibration() {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  // Working on a copy leaves CalibrationChoice untouched on Cancel or on a field that does not
  // parse.
  CalibrationSettings choice = CalibrationChoice;
  std::string mosaic = MosaicOutputName(choice.mosaic), combination = CombinationField(choice.combination);
  tui::Dialog dialog(60, 21, "Calibration");
  struct Row {
    const char* label;
    std::string* field;
    tui::InputLine* line = nullptr;
  };
  Row rows[] = {{"~M~asters folder:", &choice.mastersFolder}, {"~B~ias:", &choice.bias},
                {"~D~ark:", &choice.dark},                    {"~F~lat:", &choice.flat},
                {"Co~l~our:", &mosaic},                       {"Raw ~f~rames:", &choice.masterFrames},
                {"C~o~mbine:", &combination}};
  int y = 2;
  for (Row& row : rows) {
    row.line = AddSettingInput(dialog, tui::Rect(2, y, 20, y + 1), row.label, tui::Rect(20, y, 57, y + 1),
                               kFieldLength, *row.field);
    y += 2;
  }
  dialog.Add<tui::Button>(tui::Rect(2, 17, 20, 19), "Make ~M~asters", tui::kCmYes);
  AddOkCancel(dialog, tui::Rect(34, 17, 44, 19), tui::Rect(46, 17, 57, 19));
  const auto command = program->ExecView(dialog);
  if (command != tui::kCmOK && command != tui::kCmYes) return;
  // Each field's text goes back into its string before parsing; the line pointers were set in the
  // loop above.
  for (const Row& row : rows) *row.field = row.line->data();
  // A bad field returns before masters are made and before anything is stored.
  if (!ParseMosaicOutput(mosaic, choice.mosaic)) {
    tui::ErrorBox("Colour: luminance, red, green or blue.");
    return;
  }
  if (!ParseCombinationField(combination, choice.combination)) {
    tui::ErrorBox("Combine: median, or mean and kappa (1 to 10).");
    return;
  }
  // Masters are made with the edited choice, before it replaces CalibrationChoice.
  if (command == tui::kCmYes) MakeMasters(choice);
  CalibrationChoice = choice;
  // A failed save still leaves the new choice in CalibrationChoice for this session.
  if (!SaveCalibrationChoice()) tui::ErrorBox("Can not write QUELVCAL.ADD !");
}

}  // namespace qv

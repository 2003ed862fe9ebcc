/*
 * Builds the measurement's boxes on the text desktop: the result table with Accept and Discard,
 * the Information box, warning and error boxes, and the questions asked while an observation is
 * written to the report files. Every dialog first takes the current tui::Program and, when there
 * is none, returns the answer that goes no further (false, nothing or give up). The two input
 * dialogs run in a loop: each pass builds a fresh dialog seeded with the text typed last, and the
 * loop ends only on a valid entry or on Cancel. Message texts use "\r" between lines and are
 * centred by a leading kCentreText.
 */
#include "measurement/measurement_dialogs.h"

#include <algorithm>

#include "observation/observation_naming.h"
#include "reports/report_catalogue.h"
#include "platform/host/files.h"
#include "platform/textui/button.h"
#include "platform/textui/change_dir_dialog.h"
#include "platform/textui/dialog.h"
#include "platform/textui/labelled_input.h"
#include "platform/textui/list_box.h"
#include "platform/textui/message_box.h"
#include "platform/textui/program.h"
#include "platform/textui/scroll_bar.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

// Sizes are in character cells; the result box's Accept and Discard buttons, at columns 47 to 71,
// fit inside its 77 columns.
constexpr int kResultWidth = 77;
constexpr int kResultMaxHeight = 23;
constexpr int kInformationWidth = 42;
constexpr int kCatalogueCodeWidth = 50;
constexpr int kCatalogueCodeLength = 8;

// One StaticText per line, one row each, from `firstRow` down, spanning columns 1 to width - 1;
// lines are neither wrapped nor cut to the dialog's height here.
void AddLines(tui::Dialog& dialog, const std::vector<std::string>& lines, int firstRow, int width) {
  int row = firstRow;
  for (const std::string& line : lines) {
    dialog.Add<tui::StaticText>(tui::Rect(1, row, width - 1, row + 1), line);
    ++row;
  }
}

std::string Centred(const std::string& text) { return std::string(1, tui::kCentreText) + text; }

}  // namespace

// False when there is no program, so the caller writes nothing.
bool ResultDialog(const std::string& title, const ResultTable& table) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return false;
  // Rows besides the entries: the frame, the header, the blank line and the means; the
  // buttons stand beside the last mean.
  const int frameRows = 7 + static_cast<int>(table.means.size());
  const int entries = static_cast<int>(table.entries.size());
  const int height = std::min(frameRows + entries, kResultMaxHeight);
  tui::Dialog dialog(kResultWidth, height, title);
  AddLines(dialog, table.header, 1, kResultWidth);
  // A table of more stars than the box holds scrolls.
  const int shownEntries = height - frameRows;
  // The entries start at row 4, under the header's lines from row 1.
  if (entries <= shownEntries) {
    AddLines(dialog, table.entries, 4, kResultWidth);
  } else {
    // The scroll bar takes the last inner column and the list box the width beside it, both as
    // tall as the rows left for entries.
    auto* bar = dialog.Add<tui::ScrollBar>(tui::Rect(kResultWidth - 2, 4, kResultWidth - 1, 4 + shownEntries));
    tui::StringCollection lines;
    for (const std::string& line : table.entries) lines.Insert(line);
    dialog.Add<tui::ListBox>(tui::Rect(1, 4, kResultWidth - 2, 4 + shownEntries), bar, std::move(lines));
  }
  // A blank line goes first, so the means stand one row below the last shown entry.
  std::vector<std::string> means = {""};
  means.insert(means.end(), table.means.begin(), table.means.end());
  AddLines(dialog, means, 4 + std::min(entries, shownEntries), kResultWidth);
  auto* accept =
      dialog.Add<tui::Button>(tui::Rect(47, height - 3, 59, height - 1), "~A~ccept", tui::kCmOK, tui::kButtonDefault);
  dialog.Add<tui::Button>(tui::Rect(59, height - 3, 71, height - 1), "Discard", tui::kCmCancel);
  // Accept starts selected, so Enter accepts the table.
  accept->Select();
  return program->ExecView(dialog) == tui::kCmOK;
}

void InformationDialog(const std::vector<std::string>& lines, bool photometry) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  // More lines when the solution from all matched stars follows the measurement's.
  const int height = std::max(photometry ? 23 : 21, static_cast<int>(lines.size()) + 8);
  tui::Dialog dialog(kInformationWidth, height, "Information");
  AddLines(dialog, lines, 2, kInformationWidth);
  dialog.Add<tui::Button>(tui::Rect(15, height - 3, 27, height - 1), "O~K~", tui::kCmOK, tui::kButtonDefault);
  program->ExecView(dialog);
}

void MeasurementWarning(const std::string& text) {
  tui::MessageBox(Centred(text), tui::kMessageWarning | tui::kButtonOK);
}

void MeasurementError(const std::string& text) {
  tui::MessageBox(Centred(text), tui::kMessageError | tui::kButtonOK);
}

bool DesktopReportQuestions::AskRewrite() {
  return tui::MessageBox(Centred("Report-Files and Log-File\ralready exist.\rRewrite?"),
                         tui::kMessageConfirmation | tui::kButtonsYesNo) == tui::kCmYes;
}

// The three buttons return kCmOK, kCmYes and kCmCancel. Any other result, Esc included, falls to
// the default case and gives the observation up.
UnwrittenChoice AskAboutUnwritten() {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return UnwrittenChoice::kGiveUp;
  constexpr int kWidth = 42;
  tui::Dialog dialog(kWidth, 9, "Observation not written");
  dialog.Add<tui::StaticText>(tui::Rect(2, 2, kWidth - 2, 5),
                              Centred("The observation is kept until it is\rwritten: try again, here or in\r"
                                      "another directory, or give it up."));
  dialog.Add<tui::Button>(tui::Rect(2, 6, 13, 8), "~R~etry", tui::kCmOK, tui::kButtonDefault);
  dialog.Add<tui::Button>(tui::Rect(14, 6, 28, 8), "~D~irectory", tui::kCmYes);
  dialog.Add<tui::Button>(tui::Rect(29, 6, 40, 8), "~G~ive up", tui::kCmCancel);
  switch (program->ExecView(dialog)) {
    case tui::kCmOK: return UnwrittenChoice::kRetry;
    case tui::kCmYes: return UnwrittenChoice::kOtherDirectory;
    default: return UnwrittenChoice::kGiveUp;
  }
}

std::optional<std::string> ChooseReportDirectory() {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return std::nullopt;
  // A view that ValidView does not accept gives nothing.
  auto dialog = tui::Program::ValidView(std::make_unique<tui::ChangeDirDialog>(tui::kCmChangeDir));
  if (!dialog) return std::nullopt;
  // The dialog moves the current directory; it is taken back at once.
  const std::string working = CurrentDirectory();
  program->ExecView(*dialog);
  const std::string chosen = CurrentDirectory();
  if (chosen == working) return std::nullopt;
  // The program goes back to the working directory, and only the chosen path leaves this function.
  ChangeDirectory(working);
  return chosen;
}

// The typed code is kept between passes, so after an error box the observer sees and corrects what
// they typed. The input field takes at most kCatalogueCodeLength characters.
std::optional<std::string> AskCatalogueCode(const std::string& catalogueName) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return std::nullopt;
  std::string code;
  for (;;) {
    tui::Dialog dialog(kCatalogueCodeWidth, 11, "Catalogue Code");
    AddLines(dialog, {"The reports name the reference catalogue", catalogueName + " by the centre's code",
                      "(Gaia3, UCAC4, ...)."},
             1, kCatalogueCodeWidth - 2);
    tui::InputLine* line = tui::AddLabelledInput(dialog, tui::Rect(3, 5, 10, 6), "~C~ode:", tui::Rect(10, 5, 22, 6),
                                                 kCatalogueCodeLength, nullptr, code);
    dialog.Add<tui::Button>(tui::Rect(12, 8, 24, 10), "O~K~", tui::kCmOK, tui::kButtonDefault);
    dialog.Add<tui::Button>(tui::Rect(26, 8, 38, 10), "Cancel", tui::kCmCancel);
    if (program->ExecView(dialog) != tui::kCmOK) return std::nullopt;
    // The line belongs to the dialog, so it is read before the dialog goes out of scope at the end
    // of the pass.
    code = line->data();
    // Only a code that IsAdesCatalogCode accepts leaves the loop; any other shows the error and
    // asks again.
    if (IsAdesCatalogCode(code)) return code;
    MeasurementError("A catalogue code is 1 to 8 letters,\rdigits, \".\" or \"_\".");
  }
}

bool AskWriteAgain() {
  return tui::MessageBox(Centred("This object at this time\ris already in the report files.\rWrite it again?"),
                         tui::kMessageConfirmation | tui::kButtonsYesNo) == tui::kCmYes;
}

// `storeSearched` picks only the first line of the text. False both when there is no program and
// on Cancel.
bool AskDesignation(ObservationSetup& setup, bool storeSearched) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return false;
  constexpr int kWidth = 48;
  std::string typed;
  for (;;) {
    tui::Dialog dialog(kWidth, 12, "Designation");
    AddLines(dialog, {storeSearched ? "No known object lies at the measured place." : "No elements or orbit store name the object.",
                      "Its designation, or a temporary one",
                      "of up to 7 letters and digits:"},
             1, kWidth - 2);
    // The field takes up to 16 characters, more than the 7 of a temporary designation, so longer
    // designations such as "C/2025 A1" fit.
    tui::InputLine* line = tui::AddLabelledInput(dialog, tui::Rect(3, 6, 16, 7), "~D~esignation:",
                                                 tui::Rect(16, 6, 36, 7), 16, nullptr, typed);
    dialog.Add<tui::Button>(tui::Rect(10, 9, 22, 11), "O~K~", tui::kCmOK, tui::kButtonDefault);
    dialog.Add<tui::Button>(tui::Rect(24, 9, 36, 11), "Cancel", tui::kCmCancel);
    if (program->ExecView(dialog) != tui::kCmOK) return false;
    typed = line->data();
    // TakeTypedDesignation decides whether the text is accepted and fills `setup`; a rejected text
    // is kept for the next pass.
    if (TakeTypedDesignation(typed, setup)) return true;
    MeasurementError("\"" + typed + "\" is neither a designation\rnor a temporary one (1 to 7 letters\rand digits, a letter first).");
  }
}

// The report files' errors appear as the same error box as the measurement's own.
void DesktopReportQuestions::ShowError(const std::string& text) { MeasurementError(text); }

}  // namespace qv

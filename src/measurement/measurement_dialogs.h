// The dialogs of the measurement on the text desktop: the result table with Accept and
// Discard, the Information box, and the boxes the report files show.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "observation/observation_setup.h"
#include "reports/report_files.h"
#include "observation/result_table.h"

namespace qv {

// The result table titled `title`; true for Accept.
bool ResultDialog(const std::string& title, const ResultTable& table);

// The Information box with `lines`; `photometry` makes it two lines taller.
void InformationDialog(const std::vector<std::string>& lines, bool photometry);

// Message boxes with centred lines.
void MeasurementWarning(const std::string& text);
void MeasurementError(const std::string& text);

// The rewrite question and the error boxes of the report files as message boxes.
class DesktopReportQuestions final : public ReportQuestions {
 public:
  bool AskRewrite() override;
  void ShowError(const std::string& text) override;
};

// What the observer does with an accepted observation that the report files could not take.
enum class UnwrittenChoice { kRetry, kOtherDirectory, kGiveUp };
// The box after the error: "~R~etry" (default), "~D~irectory" or "~G~ive up" (also Esc).
UnwrittenChoice AskAboutUnwritten();
// The change-directory dialog, for report files written somewhere else from now on: the
// directory chosen (nothing when cancelled). The current directory stays, and with it where
// the settings and the temporary files are kept.
std::optional<std::string> ChooseReportDirectory();

// Asks for the code the reports name the text catalogue `catalogueName` by (astCat, e.g.
// Gaia3) until it has that form; nothing when the observer cancels.
std::optional<std::string> AskCatalogueCode(const std::string& catalogueName);

// "This object at this time" / "is already in the report files." / "Write it again?": true
// for Yes.
bool AskWriteAgain();

// Asks for the designation of an object that neither elements nor the orbit store name: a
// designation ("2024 AB1", "C/2025 A1", "433") or a temporary one of up to 7 letters and
// digits, into `setup`. `storeSearched` says whether an orbit store was searched for the
// measured place. False when the observer cancels (nothing is then reported).
bool AskDesignation(ObservationSetup& setup, bool storeSearched);

}  // namespace qv

#include "measurement/report_writing.h"

#include <memory>
#include <optional>
#include <utility>

#include "catalogues/catalogue_selection.h"
#include "core/report_settings.h"
#include "core/switches.h"
#include "measurement/measurement_dialogs.h"
#include "observation/observation_naming.h"
#include "observation/report_day_today.h"
#include "platform/host/files.h"
#include "reports/ades_report.h"
#include "reports/report_catalogue.h"
#include "reports/report_journal.h"
#include "reports/report_observation.h"

namespace qv {

namespace {

// The reports name a text catalogue only by the code of the settings: without one, asked
// before the observation is written; the answer is kept like the User dialog's.
void AskForTextCatalogueCode(ObservationSetup& setup) {
  const std::string& catalogue = setup.settings.StarCatalog;
  if (ClassifyCatalogue(catalogue) != CatalogueKind::kTextFile || IsAdesCatalogCode(setup.report.TextCatalogCode))
    return;
  const std::optional<std::string> code = AskCatalogueCode(GetCatalogName(catalogue));
  if (!code) return;
  ReportSettings.TextCatalogCode = *code;
  setup.report.TextCatalogCode = *code;
}

// Where the report files are written: the working directory, or the one the observer chose
// when it refused them.
std::unique_ptr<ReportFileSystem> ReportFiles() { return ReportFileSystemIn(reportDirectory); }

}  // namespace

bool WriteAcceptedFiles(const std::vector<ReportFileText>& files, const std::vector<std::string>& adesMissing) {
  if (AlreadyReported(files, *ReportFiles()) && !AskWriteAgain()) return false;
  DesktopReportQuestions questions;
  // An observation the files could not take is not lost with the box that says so.
  while (!WriteReportFiles(files, firstSave, *ReportFiles(), questions)) {
    const UnwrittenChoice choice = AskAboutUnwritten();
    if (choice == UnwrittenChoice::kGiveUp) return false;
    if (choice != UnwrittenChoice::kOtherDirectory) continue;
    if (const std::optional<std::string> directory = ChooseReportDirectory()) reportDirectory = *directory;
  }
  if (adesMissing.empty()) return true;
  std::string text = "ADES.PSV not written: it needs";
  for (const std::string& setting : adesMissing) text += "\r" + setting;
  MeasurementWarning(text + ".");
  return true;
}

void WriteObservation(const ObjectsInfoType& table, const ReducedObservation& reduced, ObservationSetup setup) {
  WriteObservation(std::move(setup), [&](const ObservationSetup& named, const ReportDay& day) {
    return ObservationFiles(table, reduced, named, day);
  });
}

void WriteObservation(
    ObservationSetup setup,
    const std::function<std::vector<ReportFileText>(const ObservationSetup& named, const ReportDay& day)>& filesFor) {
  AskForTextCatalogueCode(setup);
  // No report goes out with a placeholder for the designation, which the MPC refuses: what
  // neither elements nor the orbit store name, the observer names.
  if (NeedsDesignation(setup) && !AskDesignation(setup, FileExists(setup.report.OrbitStore))) return;
  WriteAcceptedFiles(filesFor(setup, ReportDayToday()),
                     AdesMissingSettings(setup.settings, setup.report, setup.param.Observer));
}

}  // namespace qv

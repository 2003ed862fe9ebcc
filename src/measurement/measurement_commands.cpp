#include "measurement/measurement_commands.h"

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "catalogues/catalogue_selection.h"
#include "core/report_settings.h"
#include "core/road_state.h"
#include "core/settings.h"
#include "core/shell_services.h"
#include "core/switches.h"
#include "core/text_utils.h"
#include "ephem/orbit_type.h"
#include "images/camera_images.h"
#include "reports/ades_report.h"
#include "measurement/auto_reference_commands.h"
#include "observation/information_lines.h"
#include "measurement/known_objects_command.h"
#include "measurement/measurement_dialogs.h"
#include "measurement/measurement_screen.h"
#include "observation/observation_naming.h"
#include "observation/observation_reduction.h"
#include "observation/observation_setup.h"
#include "reports/report_catalogue.h"
#include "reports/report_observation.h"
#include "observation/report_day_today.h"
#include "platform/host/files.h"
#include "reduction/measure_info.h"
#include "reduction/objects_info.h"

namespace qv {

namespace {

constexpr int kFewestReferenceStars = 3;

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

}  // namespace

ObservationSetup SetupForImage(const ImageType& image, bool photometry) {
  ObservationSetup setup;
  setup.settings = InitData;
  setup.report = ReportSettings;
  setup.elements = Elem.Valid ? &Elem : nullptr;
  setup.param = image.Param;
  setup.imageFile = image.Path;
  setup.photometry = photometry;
  setup.extraDigit = extraDigit;
  return setup;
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
  const std::vector<ReportFileText> files = filesFor(setup, ReportDayToday());
  if (AlreadyReported(files, HostReportFileSystem()) && !AskWriteAgain()) return;
  DesktopReportQuestions questions;
  // An observation the files could not take is not lost with the box that says so.
  while (!WriteReportFiles(files, firstSave, HostReportFileSystem(), questions)) {
    const UnwrittenChoice choice = AskAboutUnwritten();
    if (choice == UnwrittenChoice::kGiveUp) return;
    if (choice == UnwrittenChoice::kOtherDirectory) ChooseReportDirectory();
  }
  const std::vector<std::string> missing = AdesMissingSettings(setup.settings, setup.report, setup.param.Observer);
  if (missing.empty()) return;
  std::string text = "ADES.PSV not written: it needs";
  for (const std::string& setting : missing) text += "\r" + setting;
  MeasurementWarning(text + ".");
}

namespace {

// The measuring routine: the steps on the graphics screen, the reduction, the warnings, the
// result table and, on Accept, the report files. True when a measurement was completed and
// reduced, false when it was cancelled or the plate could not be solved.
bool MeasureObject(bool remeasure, bool photometry) {
  if (!Image || !Image->Valid || ObjInfo.No < kFewestReferenceStars) return false;
  MeasuringOptions options;
  options.remeasure = remeasure;
  options.photometry = photometry;
  options.multiBack = multiBack;
  options.reWOBack = InitData.ReWOBack;
  options.sound = InitData.Sound;
  options.zoom = InitData.Zoom;
  options.starsPlaced = !remeasure && TableMatchedOnImage(*Image, ObjInfo);
  options.knownObjects = [](std::string& error) { return KnownObjectMarks(*Image, error); };
  if (!MeasureOnScreen(*Image, ObjInfo, options)) return false;
  ForgetAllStarsMeasurement();

  ObservationSetup setup = SetupForImage(*Image, photometry);
  ReducedObservation reduced = ReduceObservation(ObjInfo, setup, MeasureInfo);
  if (!reduced.error.empty()) {
    // No constants, so no position: nothing is shown or written.
    MeasurementError(reduced.error);
    return false;
  }
  // Without elements, the known object at the measured place names the measurement.
  OrbitType knownElements;
  NameAfterKnownObject(ObjInfo, setup, MeasureInfo, reduced, NearestInOrbitStore(setup.report.OrbitStore),
                       knownElements);
  for (const std::string& warning : reduced.warnings) MeasurementWarning(warning);
  if (ResultDialog(ResultTitle(Image->Param.Date), reduced.table)) WriteObservation(ObjInfo, reduced, setup);
  Road.starsMeasured = true;
  Road.imageMeasured = true;
  ObjInfo.RebuildOffsets();
  Shell().Status("");
  return true;
}

}  // namespace

void MeasurePositionCommand(bool photometry) {
  measureMag = photometry;
  if (!MeasureObject(false, photometry)) Road.starsMeasured = false;
}

void RemeasureCommand() { MeasureObject(true, measureMag); }

void DisplayInfoCommand() {
  InformationInput input;
  input.plate = MeasureInfo;
  if (Image) {
    input.pixelWide_mm = Image->Param.PixelWide;
    input.pixelHigh_mm = Image->Param.PixelHigh;
  }
  input.pixels = ObjInfo.Pixels;
  input.objSigmas = ObjInfo.ObjSigmas;
  input.skyMagPerPixel = ObjInfo.magObs[0];
  std::vector<std::string> lines = InformationLines(input);
  const std::vector<std::string>& solution = AllStarsInformationLines();
  lines.insert(lines.end(), solution.begin(), solution.end());
  InformationDialog(lines, MeasureInfo.gamma > 0.0);
}

}  // namespace qv

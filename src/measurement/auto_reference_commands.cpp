#include "measurement/auto_reference_commands.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogues/chart/chart_dialog.h"
#include "core/last_state.h"
#include "core/progress_window.h"
#include "core/road_state.h"
#include "core/settings.h"
#include "core/shell_services.h"
#include "ephem/orbit_type.h"
#include "images/camera_images.h"
#include "measurement/kept_frame_solution.h"
#include "measurement/known_objects_command.h"
#include "measurement/measurement_dialogs.h"
#include "measurement/missing_catalogue_files_told.h"
#include "measurement/measurement_screen.h"
#include "measurement/report_writing.h"
#include "measurement/solution_view.h"
#include "observation/all_stars_reduction.h"
#include "observation/blind_frame_solving.h"
#include "observation/frame_solving.h"
#include "observation/measuring_steps.h"
#include "observation/named_reduction.h"
#include "observation/observation_naming.h"
#include "observation/observation_setup.h"
#include "platform/textui/message_box.h"
#include "platform/textui/static_text.h"
#include "reduction/measure_info.h"

namespace qv {

namespace {

// The reference stars the road's table takes from a solution.
constexpr int kTableStars = kMaxReferenceStars;

std::vector<std::string> allStarsLines;

// Asks the observer for the field's centre when nothing else points the way; none when
// the dialog is cancelled.
std::optional<PointingHint> TypedHint() {
  double ra = LastState.Ra, de = LastState.De;
  float field = InitData.FieldY, rot = InitData.Rot, mag = InitData.Mag;
  // The chart's dialog takes the centre; its field, rotation and limit stay as they were.
  InitDataType scratch = InitData;
  if (GetChartData(false, ra, de, field, rot, mag, scratch, LastState) != tui::kCmOK) return std::nullopt;
  return PointingHint{ra, de, "the centre typed"};
}

SolvedFrame SolveWithProgress(const std::vector<PointingHint>& hints) {
  return TellingMissingCatalogueFiles([&] {
    ProgressWindow window;
    return SolveFrame(ImagePixels(*Image), Image->Param, InitData, hints, [&](double share) {
      window.UpDate(static_cast<float>(share), "Matching the frame's stars");
      return !Shell().EscPressed();
    });
  });
}

bool AskToTypeCentre(const std::string& failure) {
  return tui::MessageBox(std::string(1, tui::kCentreText) + failure + "\r\rType the centre of the field\rand try again?",
                         tui::kMessageConfirmation | tui::kButtonsYesNo) == tui::kCmYes;
}

// The solution of the loaded frame: kept, or found now with a progress window. Null, after
// a message that says why, when the frame cannot be solved.
KeptFrameSolution* SolutionOfLoadedImage() {
  if (KeptFrameSolution* kept = KeptSolutionFor(*Image)) return kept;
  // Without a hint, or when the hints lead nowhere, the blind search looks over the whole sky.
  SolvedFrame solved = SolveWithProgress(PointingHints(*Image));
  // The blind search may be out of reach (no index) or give up: a centre typed by the
  // observer is the last road, and it needs the scale.
  if (!solved.solved() && !solved.stopped && ArcsecPerPixel(Image->Param) <= 0) {
    MeasurementError(solved.failure + "\rOr set the frame's focal length and pixel size\rand type its centre.");
    return nullptr;
  }
  while (!solved.solved() && !solved.stopped) {
    if (!AskToTypeCentre(solved.failure)) return nullptr;
    const std::optional<PointingHint> typed = TypedHint();
    if (!typed) return nullptr;
    solved = SolveWithProgress({*typed});
  }
  if (solved.stopped) {
    Shell().Status("Matching stopped.");
    return nullptr;
  }
  return &KeepSolution(*Image, std::move(solved));
}

// How the frame was solved, for the status line: "Solved blind: " or "Solved from the
// frame's header: ".
std::string SolvedWayText(const SolvedFrame& solved) {
  if (solved.hint.source == kBlindSearchSource) return "Solved blind: ";
  return "Solved from " + solved.hint.source + ": ";
}

// The road's table from the best matched stars, each with its place on the frame.
void FillTable(KeptFrameSolution& solution) {
  const SolvedFrame& solved = solution.solved;
  const int centreX = Image->cols() / 2, centreY = Image->rows() / 2;
  double centreRa = 0, centreDe = 0;
  solved.plate.PixelToSky(centreX, centreY, centreRa, centreDe);
  ObjInfo.Clear();
  ObjInfo.StartChart(centreRa, centreDe, centreX, centreY);
  solution.tableDesignations.clear();
  for (int index : BestReferenceStars(solved, kTableStars)) {
    const MatchedReferenceStar& match = solved.matches[index];
    const StarDataType& record = solved.catalogue.stars[match.catalogueIndex].record;
    SelectedStar star;
    star.designation = record.Design;
    star.ra = record.Ra;
    star.de = record.De;
    star.pmRa = record.pmRa;
    star.pmDe = record.pmDe;
    star.mag = record.mag;
    // Offsets in frame pixels: the chain of the road starts at the frame's centre.
    star.chartX = static_cast<int>(match.x + 0.5);
    star.chartY = static_cast<int>(match.y + 0.5);
    if (!ObjInfo.AddStar(star, 1.0)) break;
    ObjInfo.x[ObjInfo.No] = match.x;
    ObjInfo.y[ObjInfo.No] = match.y;
    solution.tableDesignations.push_back(record.Design);
  }
}

}  // namespace

void MatchReferenceStarsCommand() {
  if (!Image || !Image->Valid) return;
  KeptFrameSolution* found = SolutionOfLoadedImage();
  if (found == nullptr) return;
  KeptFrameSolution& solution = *found;
  FillTable(solution);
  Road.starsMeasured = false;
  Road.chartToRecall = false;
  ShowSolution(*Image, solution.solved, solution.tableDesignations);
  Shell().Status(SolvedWayText(solution.solved) + std::to_string(solution.solved.matches.size()) + " stars matched, " +
                 std::to_string(ObjInfo.No) + " taken as reference stars.");
}

void MeasureAllStarsCommand() {
  if (!Image || !Image->Valid) return;
  const KeptFrameSolution* solution = SolutionOfLoadedImage();
  if (solution == nullptr) return;
  const SolvedFrame& solved = solution->solved;
  Shell().Status(SolvedWayText(solved) + std::to_string(solved.matches.size()) + " stars matched.");

  // The object alone, its threshold from the sky around the box: one click and Enter.
  ObjectsInfoType table;
  table.No = 0;
  table.Intens[0] = static_cast<float>(solved.detection.skyLevel);
  table.Sigma = static_cast<float>(solved.detection.skyNoise * kMeanDeviationPerSigma);
  MeasuringOptions options = ObjectClickOptions(InitData);
  options.knownObjects = [](std::string& error) { return KnownObjectMarks(*Image, error); };
  if (!MeasureOnScreen(*Image, table, options)) return;

  ObservationSetup setup = SetupForImage(*Image, true);
  // Without elements, the known object at the measured place names the measurement.
  OrbitType knownElements;
  const AllStarsObservation observation = ReduceWithAllStarsAndName(
      ImagePixels(*Image), solved, table, setup, NearestInOrbitStore(setup.report.OrbitStore), knownElements);
  for (const std::string& warning : observation.reduced.warnings) MeasurementWarning(warning);
  MeasureInfo = observation.plate;
  ObjInfo.Pixels = table.Pixels;
  ObjInfo.ObjSigmas = table.ObjSigmas;
  ObjInfo.magObs[0] = observation.table.magObs[0];
  allStarsLines = observation.solutionLines;
  Road.imageMeasured = true;
  if (ResultDialog(ResultTitle(Image->Param.Date), observation.reduced.table)) {
    WriteObservation(observation.table, observation.reduced, setup);
  }
  Shell().Status("");
}

const std::vector<std::string>& AllStarsInformationLines() { return allStarsLines; }

void ForgetAllStarsMeasurement() { allStarsLines.clear(); }

}  // namespace qv

#include "measurement/measurement_commands.h"

#include <string>
#include <vector>

#include "core/road_state.h"
#include "core/settings.h"
#include "core/shell_services.h"
#include "core/switches.h"
#include "ephem/orbit_type.h"
#include "images/camera_images.h"
#include "measurement/auto_reference_commands.h"
#include "measurement/kept_frame_solution.h"
#include "measurement/known_objects_command.h"
#include "measurement/measurement_dialogs.h"
#include "measurement/measurement_screen.h"
#include "measurement/report_writing.h"
#include "observation/information_lines.h"
#include "observation/named_reduction.h"
#include "observation/observation_naming.h"
#include "observation/observation_reduction.h"
#include "observation/observation_setup.h"
#include "reduction/measure_info.h"
#include "reduction/objects_info.h"

namespace qv {

namespace {

constexpr int kFewestReferenceStars = 3;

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
  // Without elements, the known object at the measured place names the measurement.
  OrbitType knownElements;
  const ReducedObservation reduced = ReduceAndNameMeasurement(
      ObjInfo, setup, MeasureInfo, NearestInOrbitStore(setup.report.OrbitStore), knownElements);
  if (!reduced.error.empty()) {
    // No constants, so no position: nothing is shown or written.
    MeasurementError(reduced.error);
    return false;
  }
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

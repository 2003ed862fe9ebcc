#include "measurement/measurement_commands.h"

#include "core/road_state.h"
#include "core/settings.h"
#include "core/shell_services.h"
#include "core/switches.h"
#include "core/text_utils.h"
#include "ephem/orbit_type.h"
#include "images/camera_images.h"
#include "measurement/information_lines.h"
#include "measurement/measurement_dialogs.h"
#include "measurement/measurement_reduction.h"
#include "measurement/measurement_screen.h"
#include "measurement/report_observation.h"
#include "platform/base/numeric.h"
#include "platform/host/clock.h"
#include "reduction/measure_info.h"
#include "reduction/objects_info.h"

namespace qv {

namespace {

constexpr int kFewestReferenceStars = 3;
constexpr int kFewestCentroidPixels = 4;

std::string FewStarsWarning() {
  return "Less than four Reference Stars have residuals below " + FormatReal(InitData.maxPosErr, 0, 1) +
         "\".\rUsing all stars.";
}

ReductionInput InputFor(const ImageType& image, bool photometry) {
  ReductionInput input;
  input.cols = image.cols();
  input.rows = image.rows();
  input.date = image.Param.Date;
  input.maxPosErr = InitData.maxPosErr;
  input.maxMagErr = InitData.maxMagErr;
  input.DeltaT = InitData.DeltaT;
  input.Long = InitData.Long;
  input.Lat = InitData.Lat;
  input.Height = InitData.Height;
  input.elements = Elem.Valid ? &Elem : nullptr;
  input.photometry = photometry;
  return input;
}

ReportedObject ObjectToReport(const ImageType& image, bool photometry) {
  const int object = ObjInfo.No + 1;
  ReportedObject reported;
  if (Elem.Valid) {
    reported.name = Elem.Name;
    reported.shortName = Elem.ShortName;
    reported.comet = Elem.Comet;
  }
  reported.ra_hours = ObjInfo.RaObs[object];
  reported.de_deg = ObjInfo.DeObs[object];
  reported.photometry = photometry;
  reported.mag = ObjInfo.magObs[object];
  reported.date = image.Param.Date;
  reported.observer = image.Param.Observer;
  reported.imageFile = image.Path;
  return reported;
}

// The name of the object in the result table: that of valid elements, else "Object".
std::string ObjectName() { return Elem.Valid && !Elem.Name.empty() ? Elem.Name : "Object"; }

void WriteObservation(const ImageType& image, const ResultTable& table, const ReductionSummary& summary,
                      bool photometry) {
  const DateTime today = Clock::Now();
  const auto texts = ObservationFiles(ObjectToReport(image, photometry), table, summary, InitData, ReportSettings, extraDigit,
                                      ObjInfo.Pixels, ObjInfo.ObjSigmas, today.year, today.month, today.day,
                                      GetDateTimeStr());
  DesktopReportQuestions questions;
  WriteReportFiles(texts, firstSave, HostReportFileSystem(), questions);
}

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
  if (!MeasureOnScreen(*Image, ObjInfo, options)) return false;

  const ReductionSummary summary = ReduceMeasurement(ObjInfo, InputFor(*Image, photometry), MeasureInfo);
  if (!summary.plateDetermined) {
    // No constants, so no position: nothing is shown or written.
    MeasurementError("The Reference Stars do not determine the plate\r(all of them on one line?).\r"
                     "The measurement is cancelled.");
    return false;
  }
  if (summary.fewStarsWithinLimit) MeasurementWarning(FewStarsWarning());
  if (ObjInfo.Pixels < kFewestCentroidPixels) {
    MeasurementWarning("Less than 4 Pixels were used for the object's centeroid calculation due to a bad "
                       "Signal/Noise ratio.");
  }
  const ResultTable table = BuildResultTable(ObjInfo, summary, ObjectName(), extraDigit);
  if (ResultDialog(ResultTitle(Image->Param.Date), table)) WriteObservation(*Image, table, summary, photometry);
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
  InformationDialog(InformationLines(input), MeasureInfo.gamma > 0.0);
}

}  // namespace qv

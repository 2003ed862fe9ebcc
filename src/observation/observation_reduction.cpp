/*
 * Turns a measured table and its setup into a ReducedObservation. ReductionInputFor copies what
 * the reduction takes from the setup, ReduceMeasurement fits the plate, and its summary is checked
 * before the result table is built. An undetermined plate stops with an error and leaves the
 * result table empty. Too few stars within the limit, or a centroid of few pixels, only add
 * warnings.
 */
#include "observation/observation_reduction.h"

#include "platform/base/numeric.h"

namespace qv {

namespace {

// Fewer pixels than this in the object's centroid make its place doubtful.
constexpr int kFewestCentroidPixels = 4;

}  // namespace

ReductionInput ReductionInputFor(const ObservationSetup& setup) {
  ReductionInput input;
  input.cols = setup.param.cols;
  input.rows = setup.param.rows;
  input.date = setup.param.Date;
  input.maxPosErr = setup.settings.maxPosErr;
  input.maxMagErr = setup.settings.maxMagErr;
  input.DeltaT = setup.settings.DeltaT;
  input.Long = setup.settings.Long;
  input.Lat = setup.settings.Lat;
  input.Height = setup.settings.Height;
  // Only the pointer is passed on, so the elements are shared with the setup.
  input.elements = setup.elements;
  input.photometry = setup.photometry;
  return input;
}

std::string ObjectName(const ObservationSetup& setup) {
  // A designation wins over the elements' name.
  if (setup.designation) return orbits::DesignationText(*setup.designation);
  // Elements with an empty Name fall back to "Object" as well.
  return setup.elements != nullptr && !setup.elements->Name.empty() ? setup.elements->Name : "Object";
}

ReducedObservation ReduceObservation(ObjectsInfoType& table, const ObservationSetup& setup, MeasureInfoType& plate) {
  ReducedObservation reduced;
  reduced.summary = ReduceMeasurement(table, ReductionInputFor(setup), plate);
  if (!reduced.summary.plateDetermined) {
    reduced.error = "The Reference Stars do not determine the plate\r(all of them on one line?).\r"
                    "The measurement is cancelled.";
    return reduced;
  }
  if (reduced.summary.fewStarsWithinLimit) {
    // The warning carries the setting's limit, formatted by FormatReal.
    reduced.warnings.push_back("Less than four Reference Stars have residuals below " +
                               FormatReal(setup.settings.maxPosErr, 0, 1) + "\".\rUsing all stars.");
  }
  // Pixels is the centroid's pixel count stored with the object's position, so 3 pixels warns and
  // 4 does not.
  if (table.Pixels < kFewestCentroidPixels) {
    reduced.warnings.push_back(
        "Less than 4 Pixels were used for the object's centeroid calculation due to a bad Signal/Noise ratio.");
  }
  // Built from the table as ReduceMeasurement left it.
  reduced.table = BuildResultTable(table, reduced.summary, ObjectName(setup), setup.extraDigit);
  return reduced;
}

}  // namespace qv

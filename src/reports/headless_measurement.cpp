/*
 * Measures one observation headless: the reference star table is copied, then the sky, the
 * object's brightness (with photometry only), the object and each reference star are measured at
 * boxes clamped to the frame, in that order. The filled table is reduced and named, and report
 * files are built only when the reduction has no error and a name was found. Every early return
 * still hands back what was filled in up to that point.
 */
#include "reports/headless_measurement.h"

#include "observation/measuring_steps.h"
#include "observation/named_reduction.h"
#include "reports/report_observation.h"

namespace qv {

namespace {

// The box as the screen leaves it after the observer put it there.
MeasuringBox OnFrame(MeasuringBox box, const PixelSource& frame) {
  // Clamped to the frame's columns and rows with no margin, so a place partly or wholly outside
  // the frame is measured where the screen would have left the box.
  ClampBox(box, frame.cols(), frame.rows(), 0);
  return box;
}

}  // namespace

MeasuredObservation MeasureObservation(const PixelSource& frame, const ObjectsInfoType& stars,
                                       const MeasuringPlaces& places, const ObservationSetup& setup,
                                       const ReportDay& day, const NearestKnownOrbit& nearest) {
  MeasuredObservation result;
  ObjectsInfoType& table = result.table;
  table = stars;
  // Stars and places must pair one to one; a mismatch returns before any pixel is read, with only
  // the copied table and the error.
  if (places.stars.size() != static_cast<std::size_t>(table.No)) {
    result.reduced.error = "Every reference star needs the place of its measuring box.";
    return result;
  }
  table.Intens[0] = 0;
  table.Sigma = 0;
  const Word displayBackground = setup.param.Bkground;
  MeasureSkyAt(frame, OnFrame(places.sky, frame), table);
  if (setup.photometry) MeasureObjectBrightnessAt(frame, OnFrame(places.objectBrightness, frame), displayBackground, table);
  MeasurePositionAt(frame, OnFrame(places.object, frame), 0, setup.photometry, displayBackground, table);
  // Slot 0 of the table is the object, so reference star i sits in slot i and takes places.stars[i
  // - 1].
  for (int i = 1; i <= table.No; ++i) {
    MeasurePositionAt(frame, OnFrame(places.stars[i - 1], frame), i, setup.photometry, displayBackground, table);
  }
  // A copy, because naming may write the designation into it; knownObject and NeedsDesignation
  // read that copy, not `setup`.
  ObservationSetup named = setup;
  OrbitType knownElements;
  bool byKnownObject = false;
  result.reduced = ReduceAndNameMeasurement(table, named, result.plate, nearest, knownElements, &byKnownObject);
  if (byKnownObject) result.knownObject = named.designation;
  // On an error the table, the plate and any known object are still returned, but no files.
  if (!result.reduced.error.empty()) return result;
  result.needsDesignation = NeedsDesignation(named);
  if (!result.needsDesignation) result.files = ObservationFiles(table, result.reduced, named, day);
  return result;
}

}  // namespace qv

// A whole measurement without a screen: the places where an observer would put the measuring
// box, measured on a frame, reduced and turned into the lines of the report files. It runs
// the same steps, reduction and report lines as the measuring commands, so for the same
// places it gives the same bytes; it reads no global and shows nothing.
#pragma once

#include <optional>
#include <vector>

#include "core/pixel_source.h"
#include "observation/measuring_box.h"
#include "observation/observation_naming.h"
#include "observation/observation_reduction.h"
#include "observation/observation_setup.h"
#include "reports/report_files.h"
#include "reduction/measure_info.h"
#include "reduction/objects_info.h"

namespace qv {

// Where the box stands for each Enter (image pixels); the sky is measured once, before the
// object, as without the several-backgrounds switch.
struct MeasuringPlaces {
  MeasuringBox sky;
  MeasuringBox objectBrightness;  // only with photometry: a box that holds the whole object
  MeasuringBox object;
  std::vector<MeasuringBox> stars;  // one for each reference star of the table, in its order
};

struct MeasuredObservation {
  ObjectsInfoType table;  // measured and reduced
  // The designation of the known object the measurement was named after; nothing if none.
  std::optional<orbits::Designation> knownObject;
  MeasureInfoType plate;
  ReducedObservation reduced;
  // The files' headers and lines when the reduction gave a result (no error) and the object
  // is named; else empty.
  std::vector<ReportFileText> files;
  // Nothing names the object (no elements, no known object at its place, no designation or
  // temporary designation in the setup): no file is made, for the MPC refuses a placeholder.
  bool needsDesignation = false;
};

// Measures `stars` (the reference star table as the chart leaves it: catalogue places,
// designations, magnitudes) on `frame` at `places`, reduces it with `setup` and makes the
// report lines dated `day`. Places outside the frame are kept on it as the screen keeps the
// box. When there is no result (a star without a place, a plate the stars do not
// determine), reduced.error says why. Without elements in `setup`, `nearest` (when given)
// names the object after the known object at its place, with residuals against it; what
// that leaves unnamed needs the designation or temporary designation of `setup`.
MeasuredObservation MeasureObservation(const PixelSource& frame, const ObjectsInfoType& stars,
                                       const MeasuringPlaces& places, const ObservationSetup& setup,
                                       const ReportDay& day, const NearestKnownOrbit& nearest = nullptr);

}  // namespace qv

// The object's place and magnitude from the plate of every matched star: the observer has
// measured the object only, the solution of the frame gives the rest. The result table lists
// every matched star, the report lines are those of the measuring road.
#pragma once

#include <string>
#include <vector>

#include "core/pixel_source.h"
#include "observation/frame_solving.h"
#include "observation/observation_reduction.h"
#include "observation/observation_setup.h"
#include "reduction/measure_info.h"
#include "reduction/objects_info.h"
#include "reduction/trail_fit.h"

namespace qv {

struct AllStarsObservation {
  // No reference star: entry 0 the frame's centre, entry 1 the object (x, y as measured;
  // RaObs, DeObs, magObs from the solution; Ra, De its predicted place with elements).
  ObjectsInfoType table;
  ReducedObservation reduced;
  // The linear part of the solution, and the lines the Information box adds for it.
  MeasureInfoType plate;
  std::vector<std::string> solutionLines;
};

// Reduces the object measured in `table` (entry 1: x, y, Pixels, ObjSigmas; No = 0) on
// `frame` with the solution `solved` (which must be solved). With setup.photometry the
// magnitudes come from the same aperture around the object and every matched star. With
// `trail`, the object was measured by the fit of its trail (at x, y of the table): its place
// stays the fit's, its error is the fit's covariance (with the correlation of right
// ascension and declination), and its light the whole trail's, taken as the aperture would
// hold it of a star.
AllStarsObservation ReduceWithAllStars(const PixelSource& frame, const SolvedFrame& solved, const ObjectsInfoType& table,
                                       const ObservationSetup& setup, const TrailFitResult* trail = nullptr);

}  // namespace qv

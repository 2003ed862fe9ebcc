// A measurement reduced and, when no elements name its object, named after the known object
// at the place the reduction found and reduced again, so that the result table and the
// reports carry the object's designation and its residuals against the predicted place.
// The measuring road, Measure with All Stars, the series and the measurement without a
// screen all reduce this way.
#pragma once

#include <functional>
#include <optional>

#include "core/pixel_source.h"
#include "ephem/orbit_type.h"
#include "observation/all_stars_reduction.h"
#include "observation/frame_solving.h"
#include "observation/observation_naming.h"
#include "observation/observation_reduction.h"
#include "observation/observation_setup.h"
#include "reduction/measure_info.h"
#include "reduction/objects_info.h"

namespace qv {

// The object's measured place: right ascension in hours, declination in degrees.
struct MeasuredPlace {
  double ra_hours = 0, de_deg = 0;
};

// Reduces with `reduce`, which reduces with the setup it is given and returns the object's
// measured place, or nothing when the reduction gave no result. When there is a place, no
// elements are loaded and `nearest` finds a known object there: its elements go into
// `knownElements`, `setup` takes them and the designation, and `reduce` runs again.
// Returns whether the object was named.
bool ReduceAndName(ObservationSetup& setup, const NearestKnownOrbit& nearest, OrbitType& knownElements,
                   const std::function<std::optional<MeasuredPlace>(const ObservationSetup&)>& reduce);

// The measuring road's table (as the measuring steps leave it) reduced and named so; `plate`
// and `table` as ReduceObservation leaves them. `named` tells whether a known object named it.
ReducedObservation ReduceAndNameMeasurement(ObjectsInfoType& table, ObservationSetup& setup, MeasureInfoType& plate,
                                            const NearestKnownOrbit& nearest, OrbitType& knownElements,
                                            bool* named = nullptr);

// The object measured in `table` (or by the fit of its trail) reduced with all the stars of
// `solved` (ReduceWithAllStars) and named so.
AllStarsObservation ReduceWithAllStarsAndName(const PixelSource& frame, const SolvedFrame& solved,
                                              const ObjectsInfoType& table, ObservationSetup& setup,
                                              const NearestKnownOrbit& nearest, OrbitType& knownElements,
                                              const TrailFitResult* trail = nullptr);

}  // namespace qv

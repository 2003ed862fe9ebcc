// Where a moving object runs over a frame during its exposure, from its elements or from the
// motion of two measured places: the trail its fit is given.
#pragma once

#include <optional>

#include "astrometry/plate_solution.h"
#include "observation/observation_setup.h"
#include "observation/trailed_object.h"
#include "night/two_place_motion.h"

namespace qv {

// Given: the setup (with its elements, when it has them, and the frame's time), the frame's
// plate, the mid-exposure (Julian Date, UT) and the exposure (seconds); `motion` the object's
// motion where there are no elements (or null).
// Returns: the trail from the start to the end of the exposure; nothing without an exposure
// time, without elements or motion, or where the plate cannot place it.
std::optional<PredictedTrail> ObjectTrailOnFrame(const ObservationSetup& setup, const PlateSolution& plate, double jdUt,
                                                 double exposure_s, const TwoPlaceMotion* motion);

}  // namespace qv

/*
 * Gives the trail a moving object draws across a frame's plate during one exposure, from its sky
 * places at the exposure's start and end, taken from valid orbital elements when the setup has
 * them, else from the two-place motion.
 */
#include "night/object_trail.h"

#include "images/image_date.h"
#include "observation/measurement_reduction.h"
#include "observation/observation_reduction.h"

namespace qv {

namespace {

constexpr double kSecondsPerDay = 86400.0;

}  // namespace

std::optional<PredictedTrail> ObjectTrailOnFrame(const ObservationSetup& setup, const PlateSolution& plate, double jdUt,
                                                 double exposure_s, const TwoPlaceMotion* motion) {
  if (!(exposure_s > 0)) return std::nullopt;
  // Half the exposure in days: 120 s gives 60/86400 ≈ 0.000694 d on each side of mid-exposure.
  const double half = 0.5 * exposure_s / kSecondsPerDay;
  double ra0 = 0, de0 = 0, ra1 = 0, de1 = 0;
  if (setup.elements != nullptr && setup.elements->Valid) {
    ReductionInput input = ReductionInputFor(setup);
    input.date = ImageDateOfJulianDate(jdUt - half);
    if (!PredictedPosition(input, ra0, de0)) return std::nullopt;
    input.date = ImageDateOfJulianDate(jdUt + half);
    if (!PredictedPosition(input, ra1, de1)) return std::nullopt;
  } else if (motion != nullptr) {
    motion->PlaceAt(jdUt - half, ra0, de0);
    motion->PlaceAt(jdUt + half, ra1, de1);
  } else {
    return std::nullopt;
  }
  return TrailOnPlate(plate, ra0, de0, ra1, de1);
}

}  // namespace qv

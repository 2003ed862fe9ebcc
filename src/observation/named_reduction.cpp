/*
 * Runs a reduction and, when it yields a place while the setup has neither elements nor a
 * designation, names the object after the nearest known orbit and runs the reduction once more
 * with those elements. Both entry points hand ReduceAndName a lambda that writes the full result
 * into a captured variable and returns only the object's place, so that variable ends up holding
 * the last run's result. Because setup.elements is pointed at `knownElements`, the caller must
 * keep `knownElements` alive while the setup is used.
 */
#include "observation/named_reduction.h"

namespace qv {

bool ReduceAndName(ObservationSetup& setup, const NearestKnownOrbit& nearest, OrbitType& knownElements,
                   const std::function<std::optional<MeasuredPlace>(const ObservationSetup&)>& reduce) {
  const std::optional<MeasuredPlace> place = reduce(setup);
  if (!place || !TakeKnownObjectAt(place->ra_hours, place->de_deg, setup, nearest, knownElements)) return false;
  // The second run's place is not looked at. This run exists only so that the captured result is
  // rebuilt with the elements and designation now in `setup`. True is returned whatever this run
  // gives.
  reduce(setup);
  return true;
}

ReducedObservation ReduceAndNameMeasurement(ObjectsInfoType& table, ObservationSetup& setup, MeasureInfoType& plate,
                                            const NearestKnownOrbit& nearest, OrbitType& knownElements, bool* named) {
  ReducedObservation reduced;
  const bool byKnownObject = ReduceAndName(setup, nearest, knownElements,
                                           [&](const ObservationSetup& with) -> std::optional<MeasuredPlace> {
                                             // `reduced` is overwritten on each run, so after
                                             // naming it holds the second reduction, not the
                                             // first.
                                             reduced = ReduceObservation(table, with, plate);
                                             if (!reduced.error.empty()) return std::nullopt;
                                             // The object follows the No reference stars, so it
                                             // sits at index No + 1.
                                             const int object = table.No + 1;
                                             return MeasuredPlace{table.RaObs[object], table.DeObs[object]};
                                           });
  // `named` may be null when the caller does not ask.
  if (named != nullptr) *named = byKnownObject;
  return reduced;
}

AllStarsObservation ReduceWithAllStarsAndName(const PixelSource& frame, const SolvedFrame& solved,
                                              const ObjectsInfoType& table, ObservationSetup& setup,
                                              const NearestKnownOrbit& nearest, OrbitType& knownElements,
                                              const TrailFitResult* trail) {
  AllStarsObservation observation;
  ReduceAndName(setup, nearest, knownElements, [&](const ObservationSetup& with) -> std::optional<MeasuredPlace> {
    observation = ReduceWithAllStars(frame, solved, table, with, trail);
    if (!observation.reduced.error.empty()) return std::nullopt;
    // In the all-stars table the object is entry 1.
    const int object = 1;
    return MeasuredPlace{observation.table.RaObs[object], observation.table.DeObs[object]};
  });
  return observation;
}

}  // namespace qv

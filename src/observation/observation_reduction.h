// A measured table reduced into what the observer is shown: the plate, the object's place and
// magnitude, the result table, and the error or warnings the reduction gives rise to. Nothing
// is shown here: the measuring commands show it, a measurement without a screen returns it.
#pragma once

#include <string>
#include <vector>

#include "observation/measurement_reduction.h"
#include "observation/observation_setup.h"
#include "observation/result_table.h"
#include "reduction/measure_info.h"
#include "reduction/objects_info.h"

namespace qv {

struct ReducedObservation {
  ReductionSummary summary;
  // Why there is no result (the plate is not determined); empty when there is one. No place
  // may then be shown or reported, and `table` is empty.
  std::string error;
  // What the observer is warned of before the result table.
  std::vector<std::string> warnings;
  ResultTable table;
};

// What the reduction takes from `setup`.
ReductionInput ReductionInputFor(const ObservationSetup& setup);
// The name of the object in the result table: its designation from the orbit store, that of
// the elements, else "Object".
std::string ObjectName(const ObservationSetup& setup);

// Reduces `table` after the measuring steps (see ReduceMeasurement for what it returns in
// `table` and `plate`).
ReducedObservation ReduceObservation(ObjectsInfoType& table, const ObservationSetup& setup, MeasureInfoType& plate);

}  // namespace qv

// The commands of the automatic reference stars: Match Reference Stars fills the table of
// reference stars from the frame's solution for the measuring road; Measure with All Stars
// measures the object on the plate of every matched star. Both solve the loaded frame once
// and keep its solution until another frame is loaded.
#pragma once

#include <string>
#include <vector>

namespace qv {

void MatchReferenceStarsCommand();
void MeasureAllStarsCommand();

// The Information box's lines on the plate of all stars after Measure with All Stars; empty
// after a measurement of the road (ForgetAllStarsMeasurement).
const std::vector<std::string>& AllStarsInformationLines();
void ForgetAllStarsMeasurement();

}  // namespace qv

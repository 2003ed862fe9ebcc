// The commands of the automatic reference stars: Match Reference Stars fills the table of
// reference stars from the frame's solution for the measuring road; Measure with All Stars
// measures the object on the plate of every matched star. Both solve the loaded frame once
// and keep its solution until another frame is loaded.
#pragma once

#include <string>
#include <vector>

#include "images/image.h"
#include "observation/frame_solving.h"
#include "reduction/objects_info.h"

namespace qv {

void MatchReferenceStarsCommand();
void MeasureAllStarsCommand();

// True when `table` is the one Match Reference Stars filled for `image`: its stars' places
// on the frame are known, so the measuring box starts on each of them.
bool TableMatchedOnImage(const ImageType& image, const ObjectsInfoType& table);

// The Information box's lines on the plate of all stars after Measure with All Stars; empty
// after a measurement of the road (ForgetAllStarsMeasurement).
// The solution Match Reference Stars or Measure with All Stars found for `image`; null when
// the frame has not been solved since it was loaded.
const SolvedFrame* KeptSolutionOf(const ImageType& image);

const std::vector<std::string>& AllStarsInformationLines();
void ForgetAllStarsMeasurement();

}  // namespace qv

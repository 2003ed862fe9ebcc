// The solution of the loaded frame that Match Reference Stars or Measure with All Stars
// found, kept until another frame is loaded, and the reference stars Match Reference Stars
// put in the table from it. The measuring road, the known objects on the frame and the
// automatic reference stars all read it.
#pragma once

#include <string>
#include <vector>

#include "images/image.h"
#include "observation/frame_solving.h"
#include "reduction/objects_info.h"

namespace qv {

// A solution and what identifies the frame it is of.
struct KeptFrameSolution {
  std::string path;
  ImageDateTime date;
  int cols = 0, rows = 0;
  SolvedFrame solved;
  std::vector<std::string> tableDesignations;  // what Match Reference Stars put in the table
};

// The kept solution when it is of `image`; null otherwise.
KeptFrameSolution* KeptSolutionFor(const ImageType& image);
// Keeps `solved` as the solution of `image`, in place of any kept before.
KeptFrameSolution& KeepSolution(const ImageType& image, SolvedFrame solved);

// The solution Match Reference Stars or Measure with All Stars found for `image`; null when
// the frame has not been solved since it was loaded.
const SolvedFrame* KeptSolutionOf(const ImageType& image);

// True when `table` is the one Match Reference Stars filled for `image`: its stars' places
// on the frame are known, so the measuring box starts on each of them.
bool TableMatchedOnImage(const ImageType& image, const ObjectsInfoType& table);

}  // namespace qv

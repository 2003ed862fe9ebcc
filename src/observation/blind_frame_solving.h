// A frame solved without a pointing: the blind index beside the Gaia DR3 store of the
// catalogue roots looked up with the frame's stars, each pointing it suggests checked against
// the catalogue stars of its field as a hinted frame is.
#pragma once

#include <string>
#include <vector>

#include "astrometry/star_lists.h"
#include "core/settings.h"
#include "core/work_progress.h"
#include "images/image_param.h"
#include "observation/field_catalogue_stars.h"
#include "astrometry/plate_solution.h"

namespace qv {

// What PointingHint::source says of a frame the blind search solved.
inline constexpr const char* kBlindSearchSource = "the blind search";

struct BlindFrameSolution {
  std::string failure;     // "" when solved
  bool stopped = false;    // the observer stopped it
  PlateSolution plate;
  FieldStars catalogue;    // the stars the plate's matches name
};

// Solves a frame of cols x rows pixels whose stars are `imageStars` with the blind index of
// the catalogue of `settings` (the Gaia DR3 store), within the scale range and time limit of
// the report settings. `param` gives the epoch of the catalogue places.
BlindFrameSolution SolveFrameBlind(const std::vector<ImageStar>& imageStars, int cols, int rows, const ParamType& param,
                                   const InitDataType& settings, const WorkProgress& progress);

}  // namespace qv

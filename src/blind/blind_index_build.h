// The build of the blind index from the stars of a whole-sky catalogue. At each of several
// scales the sky is cut into HEALPix cells; the brightest stars of each cell make groups of
// four, and the groups' codes go into the index. The scales follow one another by factors of
// two from cells of about 7 degrees to cells of about 3.4 arcminutes, so that a frame from
// 10 arcminutes to 10 degrees wide holds a few whole cells of some scale, and the brightest
// stars of those cells are among the brightest of the frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "astrometry/sky_vector.h"
#include "blind/blind_index_format.h"
#include "core/work_progress.h"

namespace qv {

// The HEALPix levels of the index's cells, coarsest and finest.
inline constexpr int kCoarsestIndexLevel = 3;
inline constexpr int kFinestIndexLevel = 10;

struct SkyStar {
  SkyVector direction;  // unit vector
  double mag = 0.0;
};

struct BlindIndexBuildOutcome {
  bool ok = false;
  bool stopped = false;  // progress asked to stop; nothing was written
  std::string error;     // when neither ok nor stopped
  std::uint64_t stars = 0;
  std::uint64_t quads = 0;
  std::uint64_t fileBytes = 0;
};

// Builds the index of `stars` (made from `catalogue`, to `magnitudeLimit`) and writes it to
// `path`, which it replaces only once the new file is whole. `progress` is told the share
// done and may stop the build.
BlindIndexBuildOutcome BuildBlindIndex(const std::vector<SkyStar>& stars, const CatalogueIdentity& catalogue,
                                       double magnitudeLimit, const std::string& path,
                                       const WorkProgress& progress = {});

}  // namespace qv

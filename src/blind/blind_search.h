// Solving a frame without a hint: groups of four of its brightest stars are looked up in the
// blind index; each match implies a pointing (centre, scale, parity), and pointings that
// several groups agree on are checked, most agreed first, as a hinted frame is: against all
// catalogue stars of the field. A pointing is taken only when its check finds the stars far
// beyond chance, with the chance counted over every pointing the search may check, and when
// no distinct pointing the groups suggest as strongly reaches half its stars.
#pragma once

#include <functional>
#include <vector>

#include "astrometry/plate_solution.h"
#include "astrometry/solve_hint.h"
#include "astrometry/star_lists.h"
#include "blind/blind_index.h"
#include "core/work_progress.h"

namespace qv {

struct BlindSearchOptions {
  double minArcsecPerPixel = 0.3;  // the range of the frame's scale
  double maxArcsecPerPixel = 30.0;
  double timeLimit_s = 60.0;       // the search gives up after this long
};

// Checks a pointing against the catalogue stars of the region the hint gives, as the hinted
// solver does; the progress given may end the check.
using PointingCheck = std::function<PlateSolution(const SolveHint& hint, const WorkProgress& progress)>;

struct BlindSolution {
  PlateSolution plate;   // its failure says why there is none
  SolveHint hint;        // the pointing checked that gave the solution
  int check = -1;        // which call of the check gave it, counted from 0
  int pointingsChecked = 0;
  bool timedOut = false; // the time limit ended the search
};

// Solves the frame of cols x rows pixels whose stars are `imageStars` (any order) with
// `index`, calling `check` for the pointings it tries. `progress` may end the search.
BlindSolution SolveBlind(const std::vector<ImageStar>& imageStars, int cols, int rows, const BlindIndex& index,
                         const BlindSearchOptions& options, const PointingCheck& check,
                         const WorkProgress& progress = {});

}  // namespace qv

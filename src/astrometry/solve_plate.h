// Finds where a frame points: matches the stars found on it with the catalogue stars of the
// region a pointing hint gives, and fits the plate solution to every matched star.
#pragma once

#include <vector>

#include "astrometry/plate_solution.h"
#include "astrometry/solve_hint.h"
#include "astrometry/star_lists.h"
#include "core/work_progress.h"

namespace qv {

// A match rests on at least this many stars that agree.
inline constexpr int kMinMatchedStars = 6;

// The chance that the stars of a pointing agree by accident, with any of the pointings the
// triangles suggested, must stay below e to the minus this (one in a million): a wrong
// solution is far worse than none.
inline constexpr double kMinMatchSurprise = 13.8;

// A rival pointing with at least this share of the best one's matched stars makes the match
// ambiguous.
inline constexpr double kRivalShare = 0.5;

// Solves the plate of a frame of cols x rows pixels.
// Given: imageStars, the stars found on the frame (brightest first is best, the solver sorts
// by flux itself); catalogueStars, the catalogue stars of CatalogueRegionFor(hint, cols, rows)
// carried to the frame's epoch; hint, the pointing and scale; progress, told the share done
// now and then, ends the search when it returns false.
// Returned: the solution, or the failure that says why there is none. The frame may be
// rotated by any angle and mirrored.
// Notes: image stars without a finite position and flux or outside the frame, and catalogue
// stars without a finite position, are passed over (a catalogue star without a finite
// magnitude counts as the faintest); the solution's matches name the stars by their indices
// in the lists as given. A hint without a positive scale finds no match.
PlateSolution SolvePlate(const std::vector<ImageStar>& imageStars, int cols, int rows,
                         const std::vector<CatalogueStar>& catalogueStars, const SolveHint& hint,
                         const WorkProgress& progress = {});

}  // namespace qv

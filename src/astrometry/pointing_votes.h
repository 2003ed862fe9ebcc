// The first step of matching a frame with the catalogue: triangles of the brighter stars,
// whose shapes do not change with rotation, mirroring or scale, are looked up among the
// triangles of the brighter catalogue stars; every pair of similar triangles votes for the
// pointing it implies, and the pointings with the most votes are returned for checking
// against all stars.
#pragma once

#include <vector>

#include "astrometry/sky_vector.h"
#include "astrometry/solve_hint.h"
#include "astrometry/star_lists.h"
#include "core/work_progress.h"

namespace qv {

// A pointing the triangles suggest.
struct PointingCandidate {
  SkyVector centre;  // direction of the frame's centre pixel ((cols + 1) / 2, (rows + 1) / 2)
  // Standard coordinates about that centre per pixel of offset from the centre pixel:
  // X = Xx dx + Xy dy, Y = Yx dx + Yy dy (radians per pixel).
  double Xx = 0.0, Xy = 0.0, Yx = 0.0, Yy = 0.0;
  int votes = 0;
};

// The catalogue as the matcher uses it: directions and magnitudes, and the stars' indices
// from the brightest to the faintest.
struct MatchCatalogue {
  std::vector<SkyVector> directions;
  std::vector<double> mags;
  std::vector<int> brightestFirst;
};

MatchCatalogue MatchCatalogueOf(const std::vector<CatalogueStar>& stars);

// The pointings with the most votes, most first, at most maxCandidates of them, each apart
// from the others. depth (1, 2, ...) multiplies the number of brighter stars per part of
// the frame whose triangles vote: deeper searches cost more and see past bright stars that
// are missing from the catalogue or spurious. hypotheses receives the number of triangle pairs that
// voted: the number of pointings tried, against which a pointing's agreement with the stars is
// judged. Sets stopped, and returns nothing, when progress asks to stop.
std::vector<PointingCandidate> FindPointingCandidates(
    const std::vector<ImageStar>& imageStars, int cols, int rows, const MatchCatalogue& catalogue,
    const SolveHint& hint, int depth, int maxCandidates, const WorkProgress& progress,
    long& hypotheses, bool& stopped);

}  // namespace qv

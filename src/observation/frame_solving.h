// The automatic reference stars of a frame: its stars found, the catalogue stars of the sky
// around the pointing read, the two matched and the plate solved from every matched star.
// No screen: the commands show the progress and the outcome, a batch reduction logs them.
#pragma once

#include <string>
#include <vector>

#include "astrometry/plate_solution.h"
#include "core/pixel_source.h"
#include "core/settings.h"
#include "core/work_progress.h"
#include "detection/star_detection.h"
#include "images/image_param.h"
#include "observation/field_catalogue_stars.h"
#include "observation/pointing_hints.h"

namespace qv {

// A catalogue star paired with a star of the frame.
struct MatchedReferenceStar {
  int catalogueIndex = 0;  // in SolvedFrame::catalogue.stars
  double x = 0, y = 0;     // centroid on the frame (pixels)
  double flux = 0;         // counts above the sky (detection)
  bool saturated = false;
  bool used = false;       // in the plate fit (not rejected as an outlier)
  double dRa = 0, dDe = 0; // residuals on the sky: the plate's place minus the catalogue's
                           // (right ascension times cos declination; arcseconds)
};

struct SolvedFrame {
  // Why the frame was not solved ("" when it was); a stop by the observer says so too.
  std::string failure;
  bool stopped = false;
  PointingHint hint;           // the hint that led to the solution (or the last one tried)
                               // or, solved blind, the frame's centre
  StarDetection detection;
  FieldStars catalogue;        // of the region around the hint
  std::vector<MatchedReferenceStar> matches;  // in the order of plate.matches
  PlateSolution plate;         // pixel <-> sky of the solution

  bool solved() const { return failure.empty() && plate.solved(); }
};

// Solves `frame` with the catalogue of `settings`, trying each of `hints` until one gives an
// unambiguous solution, and the blind search (blind_frame_solving.h) when none does, when
// there is none or the scale is not known. `param` gives the scale (pixel size, focal
// length) and the epoch of the catalogue places (mid-exposure). The solution's hint names
// the way it was found: its source is kBlindSearchSource for the blind search.
SolvedFrame SolveFrame(const PixelSource& frame, const ParamType& param, const InitDataType& settings,
                       const std::vector<PointingHint>& hints, const WorkProgress& progress = {});

// The solution's matched stars with their places, fluxes and residuals, in its order.
std::vector<MatchedReferenceStar> MatchedStars(const PlateSolution& plate, const StarDetection& detection);

// The matched stars best suited as the reference stars of the measuring road: well exposed
// and spread over the frame; indices into `solved.matches`.
std::vector<int> BestReferenceStars(const SolvedFrame& solved, int count);

}  // namespace qv

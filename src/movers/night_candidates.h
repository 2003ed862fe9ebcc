// The candidates for moving objects on a night's frames: every source of a used frame that is
// no part of the night's static sky. Left out are the stars of the catalogue, the sources
// found at the same place of the sky on most of the other frames (stars the catalogue lacks,
// galaxies), those at the same pixel on most of them (hot pixels, defects of the detector, which
// move on the sky when the mount drifts), the light around saturated and nearly saturated stars
// (halos, spikes and bleeding give sources that wander), the frame's edges, and trails longer
// than the fastest mover leaves in the exposure (satellites, aircraft).
#pragma once

#include <vector>

#include "movers/night_frames.h"
#include "movers/tracklet_linking.h"

namespace qv::movers {

// The tangent plane of the night, about the first used frame's centre; places in arcseconds,
// xi to the east, eta to the north.
struct NightPlane {
  double ra0_hours = 0, de0_deg = 0;

  PlanePoint ToPlane(double ra_hours, double de_deg) const;
  void ToSky(PlanePoint place, double& ra_hours, double& de_deg) const;
};

struct NightCandidates {
  NightPlane plane;
  double firstJdUt = 0;               // the time minute 0 of the linking stands for
  std::vector<int> nightFrame;        // per linked frame, its index among the night's frames
  std::vector<LinkFrame> linkFrames;  // the used frames in time order, with their candidates
  std::vector<std::vector<int>> source;  // per linked frame and candidate: its source index
  // Sources left out, for the summary.
  int sources = 0, catalogueStars = 0, staticSky = 0, detectorDefects = 0, nearBright = 0, nearEdge = 0,
      longTrails = 0;
};

// The candidates of the used `frames` for movers up to `maxRate` (arcseconds a minute).
NightCandidates MovingCandidates(const std::vector<NightFrame>& frames, double maxRate);

// The 1-sigma of a source's place along either axis (arcseconds): its centroid's error from
// its size and S/N, with the plate's error at a place and a floor for what neither tells.
double SourceSigma(const DetectedStar& source, const NightFrame& frame);

}  // namespace qv::movers

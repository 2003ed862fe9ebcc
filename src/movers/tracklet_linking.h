// The linking of a night's moving-object candidates into tracklets: detections of different
// frames on a straight line at a steady rate (a quadratic term for a long night) within their
// uncertainties, with the number of such tracklets that chance coincidences of unrelated
// detections would give, so that a tracklet is kept only when chance cannot explain it.
//
// Seeds are pairs of detections on two frames in a row, within the rates asked for; a seed is
// confirmed by a third detection on one of the frames near it where its motion puts it,
// and the three then grow into the tracklet through every other frame, nearest in time first.
// The detections of a frame sit in a grid of cells (DetectionGrid), so a seed looks only at
// the detections its rate can reach.
#pragma once

#include <vector>

#include "movers/detection_grid.h"
#include "movers/motion_line.h"

namespace qv::movers {

struct LinkDetection {
  PlanePoint place;         // on the night's tangent plane (arcseconds)
  double sigma_arcsec = 0;  // 1-sigma of the place along either axis (> 0)
};

struct LinkFrame {
  double minutes = 0;  // mid-exposure, from the night's first frame; frames in time order
  std::vector<LinkDetection> detections;
};

struct LinkSettings {
  int minFrames = 3;        // the fewest frames of a tracklet (3 up to all)
  int confirmReach = 2;     // the frame that confirms a seed of two frames in a row lies
                            // within this many frames of it (a mover may be missing on
                            // reach - 1 frames there)
  double minRate = 0.05;    // arcseconds a minute
  double maxRate = 60;
  double tolerance = 3;     // how far (sigmas) a detection may lie from the predicted place
  // A tracklet over a longer span than this (minutes) with at least five places may take a
  // quadratic term, where its places show one: over hours the motion on the sky is curved.
  double quadraticSpan_min = 40;
  // A tracklet is kept when fewer chance tracklets of as many frames and as precise
  // detections than this are expected: one night in twenty at most would show one, and the
  // figure for more than three frames is a bound above the true number.
  double falseLimit = 0.05;
  // The fitted rate must stand this many of its sigmas above zero: a star varying in
  // brightness, seen on a few frames only, is no mover.
  double motionSignificance = 5;
};

struct TrackletPoint {
  int frame = 0;      // index into the frames given
  int detection = 0;  // index into that frame's detections
};

struct Tracklet {
  std::vector<TrackletPoint> points;  // in time order, one a frame
  MotionLine line;
  double rate = 0;           // arcseconds a minute, at the middle of the tracklet
  double positionAngle = 0;  // degrees from north through east
  // Chance tracklets expected of at least this many frames among detections as precise as
  // its own (their rms sigma) at the night's density; it is kept when below falseLimit.
  double expectedFalse = 0;
};

struct LinkResult {
  std::vector<Tracklet> tracklets;  // those kept, most frames first
  // expectedFalse[n]: the number of chance tracklets of at least n frames the night's
  // detections give (n from 3 up to the number of frames; 0 below 3).
  std::vector<double> expectedFalse;
  long long seeds = 0;           // pairs looked at
  int candidates = 0;            // seeds confirmed by a third detection
  // The fewest frames a tracklet of the night's detections (as expectedFalse counts them)
  // needs to be kept: the least asked for, or more where chance would give tracklets of as
  // few (more than the frames: none can be). A tracklet of sharper detections may need fewer.
  int fewestFramesKept = 0;
};

LinkResult LinkTracklets(const std::vector<LinkFrame>& frames, const LinkSettings& settings);

}  // namespace qv::movers

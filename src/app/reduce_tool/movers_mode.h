// quelvara-reduce --movers and --all-known: every moving object of a night's frames found,
// measured and reported at once (night_movers.h), the known ones under their designations and
// the unknown ones under temporary designations counted on in the working directory.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "calibration/frame_calibrator.h"

namespace qv {

struct MoversOptions {
  std::vector<std::string> frames;  // files and patterns as given
  std::string output, settings, store, catalogue;
  bool unknown = true;      // false: the known objects alone (--all-known)
  int minFrames = 3;        // the fewest frames of a tracklet
  double magnitudeLimit = 20.0;  // known objects predicted fainter are not looked for
  int threads = 1;
  bool photometry = true;
  std::shared_ptr<FrameCalibrator> calibration;  // none: the frames are calibrated already
};

// Runs the search; tables to `out`, messages and the bar to `err`. The exit status as
// RunReduceTool gives it.
int RunMoversMode(const MoversOptions& options, std::ostream& out, std::ostream& err, bool progressBar);

}  // namespace qv

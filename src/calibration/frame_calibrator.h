// Calibration wherever a frame is read for measuring: the masters the setup names (given
// files, or the choice among the masters of a folder for each frame), read once and kept with
// their bad-pixel map while frames of a night are calibrated one after another or at once.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "calibration/frame_calibration.h"
#include "calibration/master_library.h"
#include "images/readers/frame_read.h"

namespace qv {

struct CalibrationSetup {
  // A folder of masters to choose from for each frame; or the masters themselves (any may be
  // empty). A folder is taken before the files.
  std::string mastersFolder;
  std::string bias, dark, flat;
  MosaicOutput mosaic = MosaicOutput::kLuminance;
  int threads = 1;  // per frame
  bool Wanted() const { return !mastersFolder.empty() || !bias.empty() || !dark.empty() || !flat.empty(); }
};

class FrameCalibrator {
 public:
  explicit FrameCalibrator(CalibrationSetup setup);

  // Calibrates `frame` (read from `path`) in place; false and `failure` (naming the files)
  // when it cannot be: a master that cannot be read or does not fit, no master that fits.
  // `done` says how ("bias: ...\ndark: ...\nflat: ...\n" and the steps). Safe to call from
  // several threads at once.
  bool Calibrate(FrameRead& frame, const std::string& path, std::string& failure, std::string* done = nullptr);

  const CalibrationSetup& setup() const { return setup_; }

 private:
  // The masters of the three paths ("" for none) read and mapped, kept for the next frame.
  std::shared_ptr<const CalibrationMasters> Load(const std::string& bias, const std::string& dark,
                                                 const std::string& flat, std::string& failure);

  CalibrationSetup setup_;
  std::vector<MasterFrame> library_;  // the folder's masters' headers
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const CalibrationMasters>> loaded_;
};

}  // namespace qv

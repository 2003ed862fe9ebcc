// Master frames made from sets of raw frames: the master bias and the master dark are the
// combination of their frames pixel by pixel; each flat first has its bias or dark taken off
// (DarkPlan) and is divided by its own median, so that sky flats of different levels combine,
// and the master flat is normalised to a median of 1.
#pragma once

#include <string>
#include <vector>

#include "calibration/master_frame.h"
#include "calibration/value_combination.h"
#include "core/settings.h"

namespace qv {

struct MasterRecipe {
  FrameKind kind = FrameKind::kBias;
  std::vector<std::string> paths;       // the raw frames
  CombinationSetting combination;
  // Taken off each flat: the master bias and the master dark the flats' exposure calls for.
  const MasterFrame* bias = nullptr;
  const MasterFrame* dark = nullptr;
  int threads = 1;
};

struct MasterOutcome {
  MasterFrame master;
  std::string error;  // "" when the master was made; else why, naming the file
  bool made() const { return error.empty(); }
};

// A normalised flat whose median is no more than this (counts after the bias and dark) is no
// flat: the cover was on or the frame is empty.
inline constexpr double kDimmestFlatLevel = 1.0;

// Makes the master of `recipe`, the frames read as the camera of `settings` stores its rows.
// Refused, naming the file: a frame that cannot be read, one of another size, binning or
// mosaic than the first, one whose header names another kind of frame, darks of different
// exposures, a flat with no light.
MasterOutcome MakeMaster(const MasterRecipe& recipe, const InitDataType& settings);

}  // namespace qv

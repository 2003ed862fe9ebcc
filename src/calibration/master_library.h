// The masters of a folder (the library the settings name) and the choice among them for a
// light frame: of its size, binning and colour mosaic; a dark of its exposure, or of another
// to be scaled when there is a bias; the sensor temperature near the frame's; a flat of its
// filter. What was chosen is said, and so is why nothing could be.
#pragma once

#include <string>
#include <vector>

#include "calibration/master_frame.h"

namespace qv {

// Masters whose sensor temperature differs from the frame's by more than this (degrees C) are
// not taken: the dark current doubles every few degrees.
inline constexpr double kTemperatureTolerance_c = 3.0;

// The masters of `folder` (their headers: the pixels are read once chosen). Files that are no
// master of this program's form are passed over.
std::vector<MasterFrame> ListMasters(const std::string& folder);

struct MasterChoice {
  const MasterFrame* bias = nullptr;
  const MasterFrame* dark = nullptr;
  const MasterFrame* flat = nullptr;
  std::string refusal;  // "" when the frame can be calibrated with what was chosen
  std::string text;     // the masters chosen, one a line ("dark: ..."), or why none of a kind
};

// The choice for the frame `path` with `facts` among `masters`.
MasterChoice ChooseMasters(const std::vector<MasterFrame>& masters, const CalibrationFacts& facts,
                           const std::string& path);

}  // namespace qv

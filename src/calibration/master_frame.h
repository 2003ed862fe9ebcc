// A master frame: the combination of a set of bias, dark or flat frames, with what its header
// says of how it was made and taken.
#pragma once

#include <string>

#include "calibration/float_frame.h"
#include "calibration/frame_facts.h"

namespace qv {

struct MasterFrame {
  std::string path;          // the file it was read from or written to; "" before
  CalibrationFacts facts;    // kind, size, exposure (the frames' mean), temperature, binning, filter, mosaic
  int count = 0;             // frames combined
  std::string combination;   // "median", "kappa-sigma 3.0"
  FloatFrame frame;          // counts; a flat's are normalised to a median of 1
};

// What the user is shown of a master: "dark 120 s -10.0 C 2x2 (15 frames, median)" with the
// file's name.
std::string MasterSummary(const MasterFrame& master);

}  // namespace qv

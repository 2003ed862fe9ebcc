// Whether two frames can be calibrated together: the same size, the same binning and the same
// colour mosaic (pattern and offsets). The refusals name both files.
#pragma once

#include <string>

#include "calibration/frame_facts.h"
#include "calibration/master_frame.h"

namespace qv {

// Why the frame `path` (facts `facts`) and the frame `otherPath` cannot go together; "" when
// they can.
std::string UnlikeFrames(const CalibrationFacts& facts, const std::string& path, const CalibrationFacts& other,
                         const std::string& otherPath);

// Why `master` cannot calibrate the frame `path`; "" when it can.
std::string MasterMismatch(const MasterFrame& master, const CalibrationFacts& facts, const std::string& path);

}  // namespace qv

// The window's calibration: the observer's choice (Options > Calibration, kept in
// QUELVCAL.ADD), the calibrator made from it, applied to every frame the window loads and to
// the frames of a series or a stack; the status window names the masters of the frame loaded.
#pragma once

#include <memory>
#include <string>

#include "calibration/calibration_settings.h"
#include "calibration/frame_calibrator.h"

namespace qv {

extern CalibrationSettings CalibrationChoice;

// Reads QUELVCAL.ADD of the current directory (none: no calibration) and calibrates the
// frames the window loads from now on as it says.
void ReadCalibrationChoice();
// Writes CalibrationChoice to QUELVCAL.ADD and takes it from now on; false when the file
// cannot be written.
bool SaveCalibrationChoice();

// The calibrator of the choice for a night's frames; null when no master is chosen.
std::shared_ptr<FrameCalibrator> NightCalibrator();

}  // namespace qv

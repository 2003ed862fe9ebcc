// quelvara-reduce's calibration: the options that name the masters the frames are calibrated
// with (--bias, --dark, --flat FILE or --masters FOLDER to choose from for each frame) and
// --make-masters, which turns the frames given into a folder of masters instead of measuring.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "calibration/frame_calibrator.h"
#include "calibration/value_combination.h"
#include "core/settings.h"

namespace qv {

struct CalibrationOptions {
  CalibrationSetup setup;
  bool makeMasters = false;
  CombinationSetting combination;
};

inline constexpr const char* kCalibrationUsage =
    "Calibration of raw frames:\n"
    "      --bias FILE, --dark FILE, --flat FILE  the master frames to calibrate with\n"
    "      --masters FOLDER      choose the masters for each frame from a folder (exposure,\n"
    "                            temperature, binning, filter); taken before --bias and the others\n"
    "      --colour red|green|blue  of a colour camera's mosaic (default its luminance)\n"
    "      --make-masters        combine the frames given (bias, darks, flats by IMAGETYP) into\n"
    "                            masters in the -o DIRECTORY instead of measuring\n"
    "      --combine median|mean K  how (default the mean within K = 3 standard deviations)\n";

// Takes args[i] (and its values, moving i on) when it is a calibration option; `problem` says
// what is wrong with its values. False for another argument.
bool TakeCalibrationOption(const std::vector<std::string>& args, std::size_t& i, CalibrationOptions& options,
                           std::string& problem);

// The masters of `frames` into `folder`; the masters written go to `out`, the problems to
// `err`. Returns the exit status: 0 every set made, 1 a frame or set left out.
int MakeMastersInto(const CalibrationOptions& options, const std::vector<std::string>& frames, const std::string& folder,
                    const InitDataType& settings, int threads, std::ostream& out, std::ostream& err);

// The calibrator of the options, null when no master is named. One thread a frame: the
// series measures frames at once.
std::shared_ptr<FrameCalibrator> CalibratorOf(const CalibrationOptions& options);

}  // namespace qv

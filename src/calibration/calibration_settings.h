// The window's calibration choice, kept in QUELVCAL.ADD beside the settings: the folder of
// masters to choose from (or the masters themselves), the colour a mosaic becomes, and how
// masters are combined when the window makes them.
#pragma once

#include <string>
#include <vector>

#include "calibration/bayer_luminance.h"
#include "calibration/frame_calibrator.h"
#include "calibration/value_combination.h"

namespace qv {

inline constexpr const char* kCalibrationSettingsFileName = "QUELVCAL.ADD";

struct CalibrationSettings {
  std::string mastersFolder, bias, dark, flat;
  std::string masterFrames;  // the file pattern of the raw bias, dark and flat frames
  MosaicOutput mosaic = MosaicOutput::kLuminance;
  CombinationSetting combination;

  // "Masters=...", "Bias=", "Dark=", "Flat=", "Frames=", "Colour=", "Combine=" lines ended by
  // CR LF.
  std::string Serialize() const;
  // The values of `contents`; unknown lines and values are skipped.
  void Parse(const std::string& contents);
  CalibrationSetup Setup() const;
};

// "median" or "mean 3.0"; and back (false for another text).
std::string CombinationField(const CombinationSetting& setting);
bool ParseCombinationField(const std::string& text, CombinationSetting& setting);
// The output named "luminance", "red", "green" or "blue" (false for another text).
bool ParseMosaicOutput(const std::string& text, MosaicOutput& output);

}  // namespace qv

/*
 * Turns the calibration window's choice into CR LF-ended "Key=value" lines and back, and hands its
 * masters and colour on as the setup a FrameCalibrator is built from. The combination and the
 * mosaic output each have a text form that parsing maps back to the same value, so a saved choice
 * reads back unchanged.
 */
#include "calibration/calibration_settings.h"

#include <cstdio>
#include <cstdlib>

#include "core/text_utils.h"

namespace qv {

std::string CombinationField(const CombinationSetting& setting) {
  if (setting.how == MasterCombination::kMedian) return "median";
  char text[32];
  // One decimal is kept: a kappa of 3 becomes "mean 3.0" and 2.54 becomes "mean 2.5", which
  // ParseCombinationField reads back.
  std::snprintf(text, sizeof text, "mean %.1f", setting.kappa);
  return text;
}

bool ParseCombinationField(const std::string& text, CombinationSetting& setting) {
  if (text == "median") {
    setting.how = MasterCombination::kMedian;
    return true;
  }
  double kappa = 0;
  char rest = 0;
  // sscanf returns 1 only for "mean" and a number with nothing but spaces after it, since trailing
  // text fills `rest` and gives 2; a kappa outside 1..10, or NaN, is refused and `setting` is left
  // as it was.
  if (std::sscanf(text.c_str(), "mean %lf %c", &kappa, &rest) != 1 || !(kappa >= 1 && kappa <= 10)) return false;
  setting = {MasterCombination::kClippedMean, kappa};
  return true;
}

bool ParseMosaicOutput(const std::string& text, MosaicOutput& output) {
  for (MosaicOutput each : {MosaicOutput::kLuminance, MosaicOutput::kRed, MosaicOutput::kGreen, MosaicOutput::kBlue})
    if (text == MosaicOutputName(each)) {
      output = each;
      return true;
    }
  return false;
}

std::string CalibrationSettings::Serialize() const {
  return std::string("Masters=") + mastersFolder + kCrLf + "Bias=" + bias + kCrLf + "Dark=" + dark + kCrLf +
         "Flat=" + flat + kCrLf + "Frames=" + masterFrames + kCrLf + "Colour=" + MosaicOutputName(mosaic) + kCrLf +
         "Combine=" + CombinationField(combination) + kCrLf;
}

void CalibrationSettings::Parse(const std::string& contents) {
  for (const std::string& line : SplitLines(contents)) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // Split at the first '=', so a path holding '=' keeps it; a Colour or Combine value that does
    // not parse leaves that field at its earlier value.
    const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
    if (key == "Masters") mastersFolder = value;
    else if (key == "Bias") bias = value;
    else if (key == "Dark") dark = value;
    else if (key == "Flat") flat = value;
    else if (key == "Frames") masterFrames = value;
    else if (key == "Colour") ParseMosaicOutput(value, mosaic);
    else if (key == "Combine") ParseCombinationField(value, combination);
  }
}

CalibrationSetup CalibrationSettings::Setup() const {
  CalibrationSetup setup;
  setup.mastersFolder = mastersFolder;
  setup.bias = bias;
  setup.dark = dark;
  setup.flat = flat;
  setup.mosaic = mosaic;
  return setup;
}

}  // namespace qv

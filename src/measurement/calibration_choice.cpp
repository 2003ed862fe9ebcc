/*
 * Holds the observer's calibration choice and turns it into a shared calibrator that the load hook
 * applies to each frame the window reads. ReadCalibrationChoice and SaveCalibrationChoice both
 * rebuild the calibrator through TakeChoice, so the hook and NightCalibrator follow the last
 * choice read or saved.
 */
#include "measurement/calibration_choice.h"

#include "core/shell_services.h"
#include "core/text_utils.h"
#include "images/display/frame_loading.h"
#include "platform/host/files.h"

namespace qv {

CalibrationSettings CalibrationChoice;

namespace {

std::shared_ptr<FrameCalibrator> calibrator;

// Calibrates a frame the window has read; the status window says with which masters.
bool CalibrateLoaded(FrameRead& frame, const std::string& path, std::string& failure) {
  // No calibrator means no master was chosen, so the frame passes unchanged and the load goes on.
  if (calibrator == nullptr) return true;
  std::string done;
  if (!calibrator->Calibrate(frame, path, failure, &done)) return false;
  std::string masters;
  for (const std::string& line : SplitLines(done)) {
    // Only the bias, dark and flat lines of the calibrator's report count, and only those that
    // name a master; each adds its last word, so "dark: d1.fit" gives "d1.fit".
    if (line.rfind("bias: ", 0) != 0 && line.rfind("dark: ", 0) != 0 && line.rfind("flat: ", 0) != 0) continue;
    if (line.find(": none") != std::string::npos) continue;
    masters += (masters.empty() ? "" : ", ") + line.substr(line.rfind(' ') + 1);
  }
  Shell().Status("Calibrated: " + (masters.empty() ? std::string("no master") : masters));
  return true;
}

void TakeChoice() {
  const CalibrationSetup setup = CalibrationChoice.Setup();
  // A setup that wants no master leaves the calibrator null, which CalibrateLoaded treats as no
  // calibration.
  calibrator = setup.Wanted() ? std::make_shared<FrameCalibrator>(setup) : nullptr;
  PrepareLoadedFrame = CalibrateLoaded;
}

}  // namespace

void ReadCalibrationChoice() {
  // The choice is reset first, so a missing file leaves the defaults and not the previous choice.
  CalibrationChoice = {};
  if (const auto contents = ReadWholeFile(kCalibrationSettingsFileName)) CalibrationChoice.Parse(*contents);
  TakeChoice();
}

bool SaveCalibrationChoice() {
  TakeChoice();
  return WriteFileReplacing(kCalibrationSettingsFileName, CalibrationChoice.Serialize());
}

std::shared_ptr<FrameCalibrator> NightCalibrator() { return calibrator; }

}  // namespace qv

/*
 * Serves calibration of frames read for measuring from one setup: the folder's master headers are
 * listed once, and each frame either gets masters chosen for it from that list or the setup's
 * fixed files. Masters are read, checked and bad-pixel mapped once for each distinct combination
 * of bias, dark and flat paths, and shared by every later frame that uses the same three.
 */
#include "calibration/frame_calibrator.h"

#include "calibration/master_fits.h"
#include "calibration/raw_frame.h"

namespace qv {

FrameCalibrator::FrameCalibrator(CalibrationSetup setup) : setup_(std::move(setup)) {
  if (!setup_.mastersFolder.empty()) library_ = ListMasters(setup_.mastersFolder);
}

std::shared_ptr<const CalibrationMasters> FrameCalibrator::Load(const std::string& bias, const std::string& dark,
                                                                const std::string& flat, std::string& failure) {
  const std::string key = bias + '\n' + dark + '\n' + flat;
  // The lock spans the reading, so a second thread asking for the same masters waits and then
  // finds them cached instead of reading them again.
  std::lock_guard<std::mutex> lock(mutex_);
  if (const auto found = loaded_.find(key); found != loaded_.end()) return found->second;
  auto masters = std::make_shared<CalibrationMasters>();
  for (const auto& [path, into] : {std::pair{&bias, &masters->bias}, std::pair{&dark, &masters->dark},
                                   std::pair{&flat, &masters->flat}}) {
    if (path->empty()) continue;
    *into = ReadMasterFits(*path, failure);
    // A failed read returns before anything is stored, so the same paths are tried again for the
    // next frame; `failure` holds ReadMasterFits's reason.
    if (!*into) return nullptr;
  }
  failure = masters->flat ? FlatRefusal(*masters->flat) : "";
  if (!failure.empty()) return nullptr;
  masters->badPixels = MapBadPixels(masters->bias ? &*masters->bias : nullptr, masters->dark ? &*masters->dark : nullptr,
                                    masters->flat ? &*masters->flat : nullptr);
  loaded_.emplace(key, masters);
  return masters;
}

bool FrameCalibrator::Calibrate(FrameRead& frame, const std::string& path, std::string& failure, std::string* done) {
  failure.clear();
  const CalibrationFacts facts = FactsOfRead(path, frame);
  std::string bias = setup_.bias, dark = setup_.dark, flat = setup_.flat;
  std::string chosen;
  // A folder overrides the given files: each frame gets the masters chosen for its own facts.
  if (!setup_.mastersFolder.empty()) {
    const MasterChoice choice = ChooseMasters(library_, facts, path);
    if (!choice.refusal.empty()) {
      failure = choice.refusal;
      return false;
    }
    bias = choice.bias != nullptr ? choice.bias->path : "";
    dark = choice.dark != nullptr ? choice.dark->path : "";
    flat = choice.flat != nullptr ? choice.flat->path : "";
    chosen = choice.text;
  }
  const auto masters = Load(bias, dark, flat, failure);
  if (masters == nullptr) return false;
  const auto calibrated = CalibrateFrame(frame, facts, path, *masters, {setup_.mosaic, setup_.threads}, failure);
  if (!calibrated) return false;
  StoreCalibrated(*calibrated, frame);
  // Without a folder choice, each loaded master is described on its own line before the steps.
  if (done != nullptr) {
    if (chosen.empty())
      for (const auto* master : {&masters->bias, &masters->dark, &masters->flat})
        if (*master) chosen += std::string(FrameKindName((*master)->facts.kind)) + ": " + MasterSummary(**master) + "\n";
    *done = chosen + calibrated->text;
  }
  return true;
}

}  // namespace qv

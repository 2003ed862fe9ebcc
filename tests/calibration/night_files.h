// A raw night written to a folder: sets of bias, dark and flat frames and light frames of
// the tests' night, with the masters made from them as the program makes them.
#pragma once

#include <string>
#include <vector>

#include "calibration/master_making.h"
#include "calibration/raw_frame.h"
#include "calibration/raw_night.h"
#include "core/settings.h"

namespace qv::test {

struct NightFiles {
  RawNight night;
  std::vector<std::string> biases, darks, flats;
  std::vector<std::string> lights;  // of lightExposure_s
  std::vector<double> flatLevels;
  int frames = 9;
  double darkExposure_s = 60, flatExposure_s = 2, lightExposure_s = 60;
};

// Writes `frames` frames of each kind and two lights into `folder` (ending in "/"), with
// the random numbers of `seed`.
inline NightFiles WriteNight(const std::string& folder, const RawNight& night, unsigned seed = 7, int frames = 9) {
  NightFiles files;
  files.night = night;
  files.frames = frames;
  std::mt19937 random(seed);
  for (int k = 0; k < frames; ++k) {
    const std::string n = std::to_string(k + 1);
    files.biases.push_back(folder + "bias" + n + ".fit");
    WriteRawFits(files.biases.back(), night, RenderRaw(night, NightFrame::kBias, 0, 0, random), "Bias Frame", 0);
    files.darks.push_back(folder + "dark" + n + ".fit");
    WriteRawFits(files.darks.back(), night, RenderRaw(night, NightFrame::kDark, files.darkExposure_s, 0, random),
                 "Dark Frame", files.darkExposure_s);
    // Sky flats: the twilight fades from frame to frame.
    files.flatLevels.push_back(30000.0 - 1800.0 * k);
    files.flats.push_back(folder + "flat" + n + ".fit");
    WriteRawFits(files.flats.back(), night,
                 RenderRaw(night, NightFrame::kFlat, files.flatExposure_s, files.flatLevels.back(), random), "Flat Field",
                 files.flatExposure_s, "R");
  }
  for (int k = 0; k < 2; ++k) {
    files.lights.push_back(folder + "light" + std::to_string(k + 1) + ".fit");
    WriteRawFits(files.lights.back(), night, RenderRaw(night, NightFrame::kLight, files.lightExposure_s, 1.0, random),
                 "Light Frame", files.lightExposure_s, "R");
  }
  return files;
}

struct NightMasters {
  MasterFrame bias, dark, flat;
};

// The masters of `files` as the program makes them, the flats with the bias and the darks
// scaled to their exposure.
inline NightMasters MakeNightMasters(const NightFiles& files, const CombinationSetting& combination) {
  InitDataType settings;
  settings.CCD = FITSCCD;
  NightMasters masters;
  const auto make = [&](FrameKind kind, const std::vector<std::string>& paths, const MasterFrame* bias,
                        const MasterFrame* dark) {
    MasterRecipe recipe;
    recipe.kind = kind;
    recipe.paths = paths;
    recipe.combination = combination;
    recipe.bias = bias;
    recipe.dark = dark;
    MasterOutcome outcome = MakeMaster(recipe, settings);
    EXPECT_TRUE(outcome.made()) << outcome.error;
    return outcome.master;
  };
  masters.bias = make(FrameKind::kBias, files.biases, nullptr, nullptr);
  masters.dark = make(FrameKind::kDark, files.darks, nullptr, nullptr);
  masters.flat = make(FrameKind::kFlat, files.flats, &masters.bias, &masters.dark);
  return masters;
}

}  // namespace qv::test

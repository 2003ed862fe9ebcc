// One pixel of a master frame from the values of that pixel on every frame of a set: the
// median, or the mean of the values that lie within kappa standard deviations of the median
// (repeated until the values kept no longer change), which leaves out a cosmic-ray hit or a
// satellite's trail on one frame of the set while keeping the mean's lower noise.
#pragma once

#include <string>

namespace qv {

enum class MasterCombination { kMedian, kClippedMean };

struct CombinationSetting {
  MasterCombination how = MasterCombination::kClippedMean;
  double kappa = 3.0;  // of the clipped mean
};

// The largest number of clipping rounds: each round can only drop values, and after a few the
// kept set no longer changes; the cap guards against a slow creep on pathological sets.
inline constexpr int kMostClippingRounds = 10;

// The combination of `values[0..count-1]` (count >= 1); the values are reordered. The median
// of an even count is the mean of the middle two.
float CombineValues(float* values, int count, const CombinationSetting& setting);

// How the combination is named in a master's header and in what the program shows:
// "median", "kappa-sigma 3.0".
std::string CombinationText(const CombinationSetting& setting);

}  // namespace qv

// One pixel of a master from its values on the frames of a set.
#include <gtest/gtest.h>

#include <vector>

#include "calibration/value_combination.h"

namespace qv {
namespace {

TEST(ValueCombination, MedianAndClippedMean) {
  const struct {
    std::vector<float> values;
    MasterCombination how;
    float expected;
  } cases[] = {
      {{5, 1, 3}, MasterCombination::kMedian, 3},
      {{4, 1, 3, 2}, MasterCombination::kMedian, 2.5f},
      {{7}, MasterCombination::kClippedMean, 7},
      // A cosmic-ray hit on one frame of nine is left out; the rest averaged.
      {{100, 101, 99, 100, 102, 98, 100, 101, 5000}, MasterCombination::kClippedMean, 100.125f},
      // Nothing stands off: the plain mean.
      {{10, 12, 11, 13, 9}, MasterCombination::kClippedMean, 11},
      // Two values: nothing to clip against.
      {{10, 30}, MasterCombination::kClippedMean, 20},
  };
  for (const auto& c : cases) {
    std::vector<float> values = c.values;
    EXPECT_FLOAT_EQ(CombineValues(values.data(), static_cast<int>(values.size()), {c.how, 3.0}), c.expected)
        << values.size();
  }
  EXPECT_EQ(CombinationText({MasterCombination::kMedian, 3.0}), "median");
  EXPECT_EQ(CombinationText({MasterCombination::kClippedMean, 2.5}), "kappa-sigma 2.5");
}

}  // namespace
}  // namespace qv

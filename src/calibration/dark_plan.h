// What is taken off a raw frame before it is divided by the flat: the dark of its exposure
// (which holds the bias), or the bias and the dark current of a dark of another exposure
// scaled by the ratio of the exposure times, or the bias alone. A dark of another exposure
// cannot be scaled without a bias: its bias would be scaled with the dark current.
#pragma once

#include <optional>
#include <string>

#include "calibration/float_frame.h"
#include "calibration/master_frame.h"

namespace qv {

// Exposures that differ by no more than this share (or kSameExposure_s) are taken as the same.
inline constexpr double kSameExposureShare = 0.01;
inline constexpr double kSameExposure_s = 0.005;

struct DarkPlan {
  const MasterFrame* bias = nullptr;  // taken off whole
  const MasterFrame* dark = nullptr;  // its dark current (with the bias: dark - bias) times `darkScale`
  double darkScale = 1;
  bool darkHoldsBias = false;         // the dark of the same exposure: taken off whole, no bias
  std::string text;                   // how, for the user: "dark 60 s scaled x0.50 with the bias"
};

// Whether two exposure times are the same for the calibration.
bool SameExposure(double a_s, double b_s);

// The plan for the frame `name` with the facts `facts` from the masters given (either may be
// null); nothing and `refusal` (naming the files) when the dark cannot be used on it.
std::optional<DarkPlan> PlanDark(const std::string& name, const CalibrationFacts& facts, const MasterFrame* bias,
                                 const MasterFrame* dark, std::string& refusal);

// What the plan takes off pixel i.
inline float DarkLevel(const DarkPlan& plan, std::size_t i) {
  float level = 0;
  if (plan.dark != nullptr && plan.darkHoldsBias) return plan.dark->frame.pixels[i];
  if (plan.bias != nullptr) level = plan.bias->frame.pixels[i];
  if (plan.dark != nullptr) level += static_cast<float>(plan.darkScale) * (plan.dark->frame.pixels[i] - level);
  return level;
}

}  // namespace qv

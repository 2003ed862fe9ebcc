/*
 * Decides, for one light frame, which of the bias and dark masters are taken off and at what
 * scale, and words a refusal naming the files when the dark cannot be used. PlanDark builds the
 * plan that DarkLevel in the header applies pixel by pixel, and SameExposure decides whether the
 * dark is taken off whole.
 */
#include "calibration/dark_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace qv {

namespace {

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::string Seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", value);
  return text;
}

}  // namespace

bool SameExposure(double a_s, double b_s) {
  // The tolerance is the larger of 5 ms and 1 % of the longer exposure: 60 s and 60.5 s differ by
  // 0.5, within 0.605, so are the same; 0.001 s and 0.004 s pass by the 5 ms floor.
  return std::fabs(a_s - b_s) <= std::max(kSameExposure_s, kSameExposureShare * std::max(std::fabs(a_s), std::fabs(b_s)));
}

std::optional<DarkPlan> PlanDark(const std::string& name, const CalibrationFacts& facts, const MasterFrame* bias,
                                 const MasterFrame* dark, std::string& refusal) {
  refusal.clear();
  DarkPlan plan;
  plan.bias = bias;
  plan.dark = dark;
  if (dark == nullptr) {
    plan.text = bias != nullptr ? "bias" : "no bias, no dark";
    return plan;
  }
  const auto& darkTime = dark->facts.exposure_s;
  const auto& frameTime = facts.exposure_s;
  if (darkTime && frameTime && SameExposure(*darkTime, *frameTime)) {
    plan.bias = nullptr;
    plan.darkHoldsBias = true;
    plan.text = "dark " + Seconds(*darkTime);
    return plan;
  }
  const std::string darkName = FileName(dark->path.empty() ? std::string("the master dark") : dark->path);
  // A dark time of zero or less would divide by zero below; the refusal names the frame when its
  // own time is missing, else the dark.
  if (!darkTime || !frameTime || *darkTime <= 0) {
    refusal = "The dark " + darkName + " cannot be scaled to " + FileName(name) +
              ": the exposure time of " + (!frameTime ? FileName(name) : darkName) + " is not known.";
    return std::nullopt;
  }
  if (bias == nullptr) {
    refusal = "The dark " + darkName + " (" + Seconds(*darkTime) + ") is of another exposure than " + FileName(name) +
              " (" + Seconds(*frameTime) + ") and no bias is given to scale it.";
    return std::nullopt;
  }
  // A 30 s frame with a 60 s dark gives 0.5, printed by %.3g as "x0.5".
  plan.darkScale = *frameTime / *darkTime;
  char text[96];
  std::snprintf(text, sizeof text, "dark %s scaled x%.3g with the bias", Seconds(*darkTime).c_str(), plan.darkScale);
  plan.text = text;
  return plan;
}

}  // namespace qv

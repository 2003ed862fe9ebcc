/*
 * Builds the one-line description of a master shown to the user from its facts, frame count,
 * combination and file name.
 */
#include "calibration/master_frame.h"

#include <cstdio>
#include <filesystem>

namespace qv {

std::string MasterSummary(const MasterFrame& master) {
  const CalibrationFacts& facts = master.facts;
  std::string text = FrameKindName(facts.kind);
  char part[64];
  // A bias shows no exposure; %g prints 120.0 as "120" and 0.5 as "0.5".
  if (facts.kind != FrameKind::kBias && facts.exposure_s) {
    std::snprintf(part, sizeof part, " %g s", *facts.exposure_s);
    text += part;
  }
  if (facts.temperature_c) {
    std::snprintf(part, sizeof part, " %.1f C", *facts.temperature_c);
    text += part;
  }
  std::snprintf(part, sizeof part, " %dx%d", facts.xBinning, facts.yBinning);
  text += part;
  if (!facts.filter.empty()) text += " " + facts.filter;
  if (facts.bayer != BayerPattern::kNone) text += std::string(" ") + BayerName(facts.bayer);
  std::snprintf(part, sizeof part, " (%d frames, ", master.count);
  text += part + master.combination + ")";
  // Only the file name is appended; its folders are dropped.
  if (!master.path.empty()) text += " " + std::filesystem::path(master.path).filename().string();
  return text;
}

}  // namespace qv

/*
 * Combines a set of raw frames into a master. MakeMaster reads every frame and stops at the first
 * one that is unreadable or unlike the first. For flats it plans each frame's bias or dark with
 * PlanDark and finds the frame's median once that is taken off. The pixels are then combined band
 * by band of rows, each flat scaled to a level of 1, and a master flat is divided by its own
 * median. The facts come from the first frame, with exposure and temperature averaged.
 */
#include "calibration/master_making.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "calibration/dark_plan.h"
#include "calibration/frame_checks.h"
#include "calibration/raw_frame.h"
#include "calibration/row_bands.h"

namespace qv {

namespace {

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The median of `values` (reordered): the mean of the middle two of an even count.
double MedianOfFloats(std::vector<float>& values) {
  // Example: {4, 1, 3, 2} has half 2; nth_element puts 3 there, the largest of the two below is 2,
  // and the median is 2.5.
  const std::size_t half = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half), values.end());
  const double upper = values[half];
  if (values.size() % 2 != 0) return upper;
  return 0.5 * (upper + *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half)));
}

// Why `raw` cannot join the set begun by `first`; "" when it can.
std::string Mismatch(const RawFrame& raw, const RawFrame& first, FrameKind kind) {
  const std::string name = FileName(raw.path);
  // A frame whose header names no kind is let in; only a named other kind refuses it.
  if (raw.facts.kind != FrameKind::kUnknown && raw.facts.kind != kind)
    return name + " is a " + FrameKindName(raw.facts.kind) + " frame, not a " + FrameKindName(kind) + " frame.";
  const std::string unlike = UnlikeFrames(raw.facts, raw.path, first.facts, first.path);
  if (!unlike.empty()) return unlike;
  if (kind == FrameKind::kDark && raw.facts.exposure_s && first.facts.exposure_s &&
      !SameExposure(*raw.facts.exposure_s, *first.facts.exposure_s))
    return name + " is of another exposure than " + FileName(first.path) + ": a master dark is of one exposure.";
  return "";
}

// The mean of the values the frames' headers give; nothing when none gives one.
template <typename Get>
std::optional<double> MeanOf(const std::vector<RawFrame>& frames, Get get) {
  double sum = 0;
  int count = 0;
  for (const RawFrame& frame : frames)
    if (const std::optional<double> value = get(frame.facts)) {
      sum += *value;
      ++count;
    }
  return count > 0 ? std::optional<double>(sum / count) : std::nullopt;
}

}  // namespace

MasterOutcome MakeMaster(const MasterRecipe& recipe, const InitDataType& settings) {
  MasterOutcome out;
  if (recipe.paths.empty()) {
    out.error = std::string("No ") + FrameKindName(recipe.kind) + " frames were given.";
    return out;
  }
  std::vector<RawFrame> frames;
  for (const std::string& path : recipe.paths) {
    auto raw = ReadRawFrame(path, settings, out.error);
    if (!raw) return out;
    // The first frame is compared with itself so that it meets the kind check too.
    out.error = Mismatch(*raw, frames.empty() ? *raw : frames.front(), recipe.kind);
    if (!out.error.empty()) return out;
    frames.push_back(std::move(*raw));
  }
  const RawFrame& first = frames.front();
  const int cols = first.facts.cols, rows = first.facts.rows;
  const std::size_t size = static_cast<std::size_t>(cols) * rows;
  const auto count = static_cast<int>(frames.size());

  // A flat: what is taken off it, and its level.
  std::vector<DarkPlan> plans(frames.size());
  std::vector<double> scales(frames.size(), 1.0);
  if (recipe.kind == FrameKind::kFlat) {
    for (int k = 0; k < count; ++k) {
      for (const MasterFrame* master : {recipe.bias, recipe.dark}) {
        if (master == nullptr) continue;
        // Each flat is checked against the bias and dark separately, since their size, binning and
        // mosaic must fit every flat.
        out.error = MasterMismatch(*master, frames[k].facts, frames[k].path);
        if (!out.error.empty()) return out;
      }
      auto plan = PlanDark(frames[k].path, frames[k].facts, recipe.bias, recipe.dark, out.error);
      if (!plan) return out;
      plans[k] = *plan;
      std::vector<float> values(size);
      for (std::size_t i = 0; i < size; ++i) values[i] = FileValue(frames[k].read, cols, i) - DarkLevel(plans[k], i);
      const double level = MedianOfFloats(values);
      // A median below 1 count after subtraction refuses the flat, which also keeps the scale 1 /
      // level finite and positive.
      if (level < kDimmestFlatLevel) {
        out.error = "The flat " + FileName(frames[k].path) + " holds no light once its bias and dark are taken off.";
        return out;
      }
      scales[k] = 1.0 / level;
    }
  }

  MasterFrame& master = out.master;
  master.frame = FilledFrame(cols, rows, 0);
  ForEachRowBand(rows, recipe.threads, [&](int y0, int y1) {
    std::vector<float> values(frames.size());
    // Rows are 1-based, and band y0 to y1 covers pixels (y0 - 1) * cols up to y1 * cols, so bands
    // write disjoint parts of the master and each band has its own buffer.
    for (std::size_t i = static_cast<std::size_t>(y0 - 1) * cols; i < static_cast<std::size_t>(y1) * cols; ++i) {
      for (int k = 0; k < count; ++k) {
        const float value = FileValue(frames[k].read, cols, i);
        // Bias and dark frames are combined as read; a flat value is first corrected and scaled to
        // its own level, e.g. 20000 over a median of 10000 enters as 2.0.
        values[k] = recipe.kind == FrameKind::kFlat
                        ? static_cast<float>((value - DarkLevel(plans[k], i)) * scales[k])
                        : value;
      }
      master.frame.pixels[i] = CombineValues(values.data(), count, recipe.combination);
    }
  });
  if (recipe.kind == FrameKind::kFlat) {
    // The median is taken on a copy, since MedianOfFloats reorders what it is given.
    std::vector<float> values = master.frame.pixels;
    const double level = MedianOfFloats(values);
    const auto norm = static_cast<float>(1.0 / level);
    for (float& value : master.frame.pixels) value *= norm;
  }

  master.facts = first.facts;
  master.facts.kind = recipe.kind;
  // Other facts come from the first frame, which every other frame matched; exposure and
  // temperature are the means of the frames that give them.
  master.facts.exposure_s = MeanOf(frames, [](const CalibrationFacts& f) { return f.exposure_s; });
  master.facts.temperature_c = MeanOf(frames, [](const CalibrationFacts& f) { return f.temperature_c; });
  master.count = count;
  master.combination = CombinationText(recipe.combination);
  return out;
}

}  // namespace qv

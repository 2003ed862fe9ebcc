/*
 * Calibrates one raw light frame into floating-point counts and writes the result back into the
 * read frame as 16-bit words. CalibrateFrame first refuses masters that do not fit the frame, a
 * dark that cannot be planned or a flat of mostly zeros, then takes off the dark plan's level,
 * divides by the flat, corrects bad pixels and, for a mosaic, interpolates the chosen colour or
 * luminance. StoreCalibrated then replaces the raw words and their value scaling with that result
 * and its bad-pixel mask.
 */
#include "calibration/frame_calibration.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "calibration/dark_plan.h"
#include "calibration/frame_checks.h"
#include "calibration/raw_frame.h"
#include "calibration/row_bands.h"

namespace qv {

namespace {

constexpr float kSaturatedRaw = 65535.0f;

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::string MastersMismatch(const CalibrationMasters& masters, const CalibrationFacts& facts, const std::string& path) {
  // The first mismatch found, in the order bias, dark, flat, is the one reported.
  for (const auto* master : {&masters.bias, &masters.dark, &masters.flat}) {
    if (!*master) continue;
    const std::string mismatch = MasterMismatch(**master, facts, path);
    if (!mismatch.empty()) return mismatch;
  }
  return "";
}

}  // namespace

std::string FlatRefusal(const MasterFrame& flat) {
  std::size_t zeros = 0;
  // !(value > 0) counts NaN pixels among the zeros as well.
  for (float value : flat.frame.pixels)
    if (!(value > 0)) ++zeros;
  // For a 1000 x 1000 flat, up to 50000 such pixels pass and 50001 are refused.
  if (static_cast<double>(zeros) <= kMostZeroFlatShare * static_cast<double>(flat.frame.Size())) return "";
  return "The flat " + FileName(flat.path.empty() ? std::string("given") : flat.path) + " holds zeros in " +
         std::to_string(zeros) + " of its " + std::to_string(flat.frame.Size()) + " pixels: it cannot be divided by.";
}

std::optional<CalibratedFrame> CalibrateFrame(const FrameRead& raw, const CalibrationFacts& facts,
                                              const std::string& path, const CalibrationMasters& masters,
                                              const CalibrationChoices& choices, std::string& refusal) {
  refusal = MastersMismatch(masters, facts, path);
  if (!refusal.empty()) return std::nullopt;
  const auto plan = PlanDark(path, facts, masters.bias ? &*masters.bias : nullptr,
                             masters.dark ? &*masters.dark : nullptr, refusal);
  if (!plan) return std::nullopt;
  const MasterFrame* flat = masters.flat ? &*masters.flat : nullptr;
  if (flat != nullptr) {
    refusal = FlatRefusal(*flat);
    if (!refusal.empty()) return std::nullopt;
  }

  CalibratedFrame out;
  const int cols = facts.cols, rows = facts.rows;
  out.frame = FilledFrame(cols, rows, 0);
  const BadPixelMap& map = masters.badPixels;
  // With a factor or offset the raw words are scaled into the file's units, and the saturation
  // test, which is made on raw words, is skipped.
  const bool spread = raw.param.ValueFactor != 1 || raw.param.ValueOffset != 0;
  ForEachRowBand(rows, choices.threads, [&](int y0, int y1) {
    for (int y = y0; y <= y1; ++y) {
      const Word* row = raw.Row(y);
      const std::size_t start = static_cast<std::size_t>(y - 1) * cols;
      float* into = out.frame.pixels.data() + start;
      for (int x = 0; x < cols; ++x) {
        const std::size_t i = start + x;
        const float value = spread ? static_cast<float>(row[x] / raw.param.ValueFactor + raw.param.ValueOffset)
                                   : static_cast<float>(row[x]);
        // A saturated pixel skips the dark and the flat altogether and stays +infinity;
        // StoreCalibrated later writes it as 65535.
        if (!spread && value >= kSaturatedRaw) {
          into[x] = std::numeric_limits<float>::infinity();
          continue;
        }
        float level = value - DarkLevel(*plan, i);
        // A bad pixel of the flat is corrected from its neighbours below; dividing by its
        // zero would spread an infinity through the mosaic's colours.
        if (flat != nullptr && !map.Bad(i) && flat->frame.pixels[i] > 0) level /= flat->frame.pixels[i];
        into[x] = level;
      }
    }
  });

  const bool mosaic = facts.bayer != BayerPattern::kNone;
  // Corrected on the whole frame at once, since a replacement reads neighbours that may lie in
  // other row bands.
  CorrectBadPixels(out.frame, map, mosaic);
  out.text = plan->text;
  if (flat != nullptr) out.text += ", flat";
  if (!map.mask.empty()) out.text += ", " + std::to_string(map.hot + map.low) + " bad pixels corrected";
  // For a mosaic the interpolation already leaves the bad pixels out, and no mask is passed on in
  // `bad`; a monochrome frame keeps the map's mask.
  if (mosaic) {
    out.frame = DebayeredFrame(out.frame, facts.bayer, facts.bayerXOffset, facts.bayerYOffset, choices.mosaic, map,
                               choices.threads);
    out.text += std::string(", ") + BayerName(facts.bayer) + " mosaic to " + MosaicOutputName(choices.mosaic);
  } else {
    out.bad = map.mask;
  }
  return out;
}

void StoreCalibrated(const CalibratedFrame& calibrated, FrameRead& frame) {
  const FloatFrame& values = calibrated.frame;
  // `frame` is taken to have the calibrated frame's size, as CalibrateFrame built it from the same
  // facts.
  for (int y = 1; y <= values.rows; ++y) {
    Word* row = frame.Row(y);
    const float* from = values.pixels.data() + static_cast<std::size_t>(y - 1) * values.cols;
    for (int x = 0; x < values.cols; ++x) {
      // For example 12.5 becomes 13, -3 or NaN become 0, and +infinity becomes 65535.
      const float value = from[x];
      // Rounded half up: the value is positive here.
      row[x] = !(value > 0) ? 0 : value >= 65534.5f ? 65535 : static_cast<Word>(value + 0.5f);
    }
  }
  // Factor 1 and offset 0 make later readers take the stored words as they are.
  frame.param.ValueFactor = 1;
  frame.param.ValueOffset = 0;
  frame.unusable = calibrated.bad;
}

}  // namespace qv

// The frames of a series as the engines that work on a night at once read them: loaded as
// the camera of the settings loads them without asking (a cube's first plane, the time in
// UT), and where they may point for the solver.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calibration/frame_calibrator.h"
#include "catalogues/image_pointing.h"
#include "core/pixel_source.h"
#include "core/settings.h"
#include "images/readers/frame_read.h"
#include "observation/frame_solving.h"
#include "observation/pointing_hints.h"

namespace qv {

// The pixels of a frame as read.
class ReadPixels final : public PixelSource {
 public:
  explicit ReadPixels(const FrameRead& frame) : frame_(frame) {}
  int cols() const override { return frame_.param.cols; }
  int rows() const override { return frame_.param.rows; }
  std::uint16_t GetPixel(int x, int y) const override {
    if (x < 1 || x > cols()) return 0;
    const Word* row = frame_.Row(y);
    return row == nullptr ? 0 : row[x - 1];
  }
  const std::uint8_t* Unusable() const override {
    return frame_.unusable.empty() ? nullptr : frame_.unusable.data();
  }

 private:
  const FrameRead& frame_;
};

// How much of a frame to read: all of it, or its header only where the format allows (the
// frame then has no pixel rows; see ReadChoices::headerOnly).
enum class FrameContent { kWhole, kHeaderOnly };

// Reads `path` as the camera of `settings` does, the time turned into UT, and calibrates its
// pixels with `calibrator` when one is given (not a header read alone). `failure` says why
// there is no frame; a frame whose rows are not all there is none either, nor one that
// cannot be calibrated as asked: nothing is measured on a wrongly calibrated frame.
FrameRead ReadSeriesFrame(const std::string& path, const InitDataType& settings, std::string& failure,
                          FrameContent content = FrameContent::kWhole, FrameCalibrator* calibrator = nullptr);

// Whether the header of `frame` gives where it points (the hint the series tries first).
bool HeaderPointing(const FrameRead& frame, const InitDataType& settings);

// A sky place: right ascension (hours), declination (degrees), as the catalogues give one.
using SkyPlace = SkyPosition;

// Solves `frame` (its pixels `pixels`) from where it may point, tried in this order: its
// header's pointing, the object's predicted place `objectPlace`, and `others` (where frames
// solved before point), then blind when none of them leads to a solution or there is none.
// `failure` says in one line why it was not solved ("" when it was).
SolvedFrame SolveSeriesFrame(const FrameRead& frame, const PixelSource& pixels, const InitDataType& settings,
                             const std::optional<SkyPlace>& objectPlace, const std::vector<PointingHint>& others,
                             std::string& failure);

}  // namespace qv

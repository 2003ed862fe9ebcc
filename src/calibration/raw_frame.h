// A raw frame as the calibration reads it: the values the camera wrote (a floating-point or
// 64-bit file spread onto 16 bits by the readers is brought back to its own values) and the
// facts of its header.
#pragma once

#include <optional>
#include <string>

#include "calibration/float_frame.h"
#include "calibration/frame_facts.h"
#include "core/settings.h"
#include "images/readers/frame_read.h"

namespace qv {

struct RawFrame {
  std::string path;
  CalibrationFacts facts;
  FrameRead read;  // the pixels as read (16 bits) and the frame's parameters
};

// The file value of pixel i of `frame` (row 1 first).
inline float FileValue(const FrameRead& frame, int cols, std::size_t i) {
  const Word pixel = frame.pixels[i / static_cast<std::size_t>(cols)][i % static_cast<std::size_t>(cols)];
  return frame.param.ValueFactor == 1 && frame.param.ValueOffset == 0
             ? static_cast<float>(pixel)
             : static_cast<float>(pixel / frame.param.ValueFactor + frame.param.ValueOffset);
}

// Reads the FITS or XISF frame `path` as the camera of `settings` stores its rows; nothing
// and `error` (naming the file) when it cannot be read or is not whole.
std::optional<RawFrame> ReadRawFrame(const std::string& path, const InitDataType& settings, std::string& error);

// The facts of a frame read already, from its file's header (its size from the frame).
CalibrationFacts FactsOfRead(const std::string& path, const FrameRead& frame);

}  // namespace qv

// The working state of one blink comparison, shared by its steps: the frames' files, the
// parameters of the first frame as they were, the common scaling, the marks and how each
// frame is placed.
#pragma once

#include <array>
#include <string>

#include "graphics/screen_extent.h"
#include "images/blink/blink_geometry.h"
#include "images/image_param.h"

namespace qv {

struct BlinkSession {
  explicit BlinkSession(const ScreenExtent& screen) : area(screen) {}

  int n = kMinBlinkFrames;
  // names[k - 1]: the file of frame k; frame 1 is the image loaded when the command began.
  std::array<std::string, kMaxBlinkFrames> names;
  // Image.Param of the first frame when the graphics screen started, filters included.
  ParamType saved;
  // Display scaling percentages shared by all frames.
  float Lo = 0;
  float Hi = 0;
  // Top left screen pixel of frame 1.
  ScreenPoint origin;
  BlinkPoints marks;
  // placements[k - 1]: where frame k is drawn on its page.
  std::array<FramePlacement, kMaxBlinkFrames> placements{};
  CommonArea area;
};

}  // namespace qv

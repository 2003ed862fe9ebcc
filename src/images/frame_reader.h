// How a camera's files are read, and what the program does after a frame is read.
#pragma once

#include <functional>
#include <string>

#include "images/readers/frame_read.h"

namespace qv {

// A reader of one kind of file, with what the program does after it.
struct FrameReader {
  std::function<FrameRead(const std::string& path, const ReadChoices& choices)> read;
  // The scaling always uses the standard percentages DefLo and DefHi (files that carry no
  // display limits of their own and suit them).
  bool standardScaling = false;
  // The bell rings after a frame was loaded and scaled.
  bool beepWhenScaled = false;
};

}  // namespace qv

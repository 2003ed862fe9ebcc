// The stack's FITS file, the stack saved as an image any program can open.
#pragma once

#include <string>

#include "night/frame_stack.h"

namespace qv {

// The stack's FITS file (32-bit floating point): the reference frame's header cards, the
// stack's DATE-OBS and exposure, the number of frames, the motion used, the combination and
// a note that it is a stack. `error` says why it could not be written.
bool SaveStackFits(const FrameStack& stack, const std::string& path, std::string& error);

}  // namespace qv

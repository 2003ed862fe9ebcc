// The read-only "Image Parameters" window of Display Image Parameters.
#pragma once

#include <memory>

#include "images/image.h"
#include "platform/textui/dialog.h"

namespace qv {

// Builds the window from the image's parameters without executing it; the caller checks it
// (Program::ValidView), executes it modally and disposes it.
std::unique_ptr<tui::Dialog> DisplayImageParam(const ImageType& Image);

}  // namespace qv

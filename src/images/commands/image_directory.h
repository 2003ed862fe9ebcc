// What the image file dialogs share.
#pragma once

namespace qv {

// The history list of the image file dialogs, shared by Load Image and the frames of a blink
// comparison.
inline constexpr int hlImageFiles = 101;

}  // namespace qv

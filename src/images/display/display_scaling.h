// From pixel values to the 16 colours of the graphics screen: the colour of a value under
// the display background and range, and the automatic choice of both from the histogram.
#pragma once

#include <cstdint>
#include <string>

#include "images/image.h"
#include "core/progress_window.h"

namespace qv {

// Colour index 0..maxColor of a pixel value under Bkground, Range and Negative.
Word LUT(const ImageType& image, Word value, std::uint8_t maxColor);

// Bkground and Range chosen so that lo per cent of the pixels are at or below the
// background and hi per cent at or above the top.
void Scale(ImageType& image, float lo, float hi, bool showProgress);
// The inverse: the percentages the current Bkground and Range correspond to.
void ScalingParams(const ImageType& image, float& lo, float& hi, bool showProgress);
// Scale with the progress shown in `progress` (null: a window of its own when
// showProgress), the bar running from `start` to 1, and `msg` (empty: "Scaling Image...").
void Scl(ImageType& image, float lo, float hi, bool showProgress, ProgressWindow* progress,
         float start, const std::string& msg);

}  // namespace qv

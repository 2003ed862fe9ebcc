// The frame fitted to the graphics screen: its binning, and the scale of a chart of its
// field drawn beside it.
#include <algorithm>

#include "images/display/image_display.h"

namespace qv {

void SetBinning(ImageType& image, const ScreenExtent& screen) {
  // Room for the picture: the screen less its frame and title across, and less the frame,
  // title and status lines down; a screen too small for that still gets one pixel.
  const int width = std::max(1, screen.maxX - 10);
  const int height = std::max(1, screen.maxY - 75);
  const int acrossBinning = (image.Param.cols + width - 1) / width;
  const int downBinning = (image.Param.rows + height - 1) / height;
  image.Binning =
      static_cast<std::uint8_t>(std::clamp(std::max(acrossBinning, downBinning), 1, 255));
}

float GetChartScale(const ImageType& image, const ScreenExtent& screen) {
  const ParamType& param = image.Param;
  if (param.cols == 0 || param.rows == 0) return 0.0f;
  const float across = 0.4f * screen.maxX * image.Binning / param.cols;
  const float down = 0.75f * screen.maxY * image.Binning / param.rows;
  return std::min(across, down);
}

}  // namespace qv

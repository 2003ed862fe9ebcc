// From pixel values to the 16 colours of the graphics screen: the colour of a value under
// the display background and range, and the automatic choice of both from the histogram.
#include <algorithm>

#include "images/display/histogram.h"
#include "images/display/display_scaling.h"

namespace qv {

namespace {

constexpr const char* kScalingMessage = "Scaling Image...";

// Histogram of every row of `image`, with the bar of `progress` running from `start` to 1.
bool BuildHistogram(const ImageType& image, HistoType& histogram, ProgressWindow* progress,
                    float start, const std::string& message) {
  if (!histogram.Init()) return false;
  const int rows = image.Param.rows;
  for (int y = 1; y <= rows; ++y) {
    histogram.AddRow(image, y);
    if (progress != nullptr)
      progress->UpDate(start + (1.0f - start) * static_cast<float>(y) / rows, message);
  }
  return true;
}

}  // namespace

Word LUT(const ImageType& image, Word value, std::uint8_t maxColor) {
  const Word background = image.Param.Bkground;
  const Word range = image.Param.Range;
  // The top is summed in 16 bits, as the display has always done: a background near 65535
  // wraps it round.
  const Word top = static_cast<Word>(background + range);
  int colour;
  if (value < background) {
    colour = 0;
  } else if (value > top) {
    colour = maxColor;
  } else if (range == 0) {
    // Only a reader can leave a zero range (and only when no scaling ran): the one value
    // at the background shows as the lowest lit colour.
    colour = 1;
  } else {
    colour = static_cast<int>((static_cast<std::int32_t>(maxColor) - 1) *
                                  (static_cast<std::int32_t>(value) - background) / range +
                              1);
  }
  return static_cast<Word>(image.Negative ? maxColor - colour : colour);
}

void Scl(ImageType& image, float lo, float hi, bool showProgress, ProgressWindow* progress,
         float start, const std::string& msg) {
  std::optional<ProgressWindow> ownWindow;
  if (showProgress && progress == nullptr) progress = &ownWindow.emplace();
  if (!showProgress) progress = nullptr;

  lo = std::clamp(lo, 0.0f, 99.0f);
  hi = std::clamp(hi, 0.0f, 99.0f);
  const double pixels = static_cast<double>(image.Param.cols) * image.Param.rows;
  const double lowCount = lo / 100.0 * pixels;
  const double highCount = hi / 100.0 * pixels;

  HistoType histogram;
  if (!BuildHistogram(image, histogram, progress, start, msg.empty() ? kScalingMessage : msg))
    return;

  // Background: the lowest value at or below which lowCount pixels lie.
  int i = 0;
  double sum = histogram.Get(0);
  while (i < 65533 && sum < lowCount) {
    ++i;
    sum += histogram.Get(static_cast<Word>(i));
  }
  // Top: the highest value at or above which highCount pixels lie.
  int j = 65535;
  sum = histogram.Get(65535);
  while (j > 1 && sum < highCount) {
    --j;
    sum += histogram.Get(static_cast<Word>(j));
  }
  image.Param.Bkground = static_cast<Word>(i);
  // A top below the background (percentages near 100 together) wraps to a large range,
  // which shows the frame dark rather than failing.
  image.Param.Range = static_cast<Word>(j - i);
  if (image.Param.Range < 4) image.Param.Range = 4;
}

void Scale(ImageType& image, float lo, float hi, bool showProgress) {
  Scl(image, lo, hi, showProgress, nullptr, 0.0f, "");
}

void ScalingParams(const ImageType& image, float& lo, float& hi, bool showProgress) {
  std::optional<ProgressWindow> window;
  if (showProgress) window.emplace();
  HistoType histogram;
  if (!BuildHistogram(image, histogram, window ? &*window : nullptr, 0.0f, kScalingMessage)) return;
  const double pixels = static_cast<double>(image.Param.cols) * image.Param.rows;
  const Word top = static_cast<Word>(image.Param.Bkground + image.Param.Range);
  double below = 0;
  double above = 0;
  for (std::size_t v = 0; v < HistoType::kBins; ++v) {
    if (v <= image.Param.Bkground) below += histogram.Get(static_cast<Word>(v));
    if (v >= top) above += histogram.Get(static_cast<Word>(v));
  }
  lo = pixels > 0 ? static_cast<float>(100.0 * below / pixels) : 0.0f;
  hi = pixels > 0 ? static_cast<float>(100.0 * above / pixels) : 0.0f;
}

}  // namespace qv

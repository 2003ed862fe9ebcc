/*
 * Estimates the sky of a box in up to three passes over its pixels: the mean, the mean absolute
 * deviation from it, and the mean of the pixels within three deviations.
 */
#include "reduction/background.h"

#include <algorithm>
#include <cmath>

namespace qv {

BackgroundLevel MeasureBackground(const PixelSource& image, int X, int Y, int dX, int dY) {
  // Negative half sizes shrink to a one-pixel box.
  dX = std::max(dX, 0);
  dY = std::max(dY, 0);
  const int n = (2 * dX + 1) * (2 * dY + 1);

  double sum = 0.0;
  for (int i = -dX; i <= dX; ++i) {
    for (int j = -dY; j <= dY; ++j) sum += image.GetPixel(X + i, Y + j);
  }
  const double mean = sum / n;

  double deviation = 0.0;
  for (int i = -dX; i <= dX; ++i) {
    for (int j = -dY; j <= dY; ++j) deviation += std::abs(image.GetPixel(X + i, Y + j) - mean);
  }

  BackgroundLevel result;
  result.sigma = static_cast<float>(deviation / n);
  // For a 5 x 5 box, n = 25 and a flat box is one with sigma below 0.04; its plain mean is
  // returned without clipping.
  if (result.sigma < 1.0 / n) {
    result.level = static_cast<float>(mean);
    return result;
  }

  const double clip = 3.0 * result.sigma;
  double keptSum = 0.0;
  int kept = 0;
  for (int i = -dX; i <= dX; ++i) {
    for (int j = -dY; j <= dY; ++j) {
      const double value = image.GetPixel(X + i, Y + j);
      if (std::abs(value - mean) <= clip) {
        keptSum += value;
        ++kept;
      }
    }
  }
  // At least one pixel lies within one mean deviation of the mean, so kept > 0.
  result.level = static_cast<float>(keptSum / kept);
  return result;
}

}  // namespace qv

#include "reduction/intensity.h"

#include <algorithm>

namespace qv {

double Intensity(const PixelSource& image, int X, int Y, int dX, int dY, float Bk) {
  dX = std::max(dX, 0);
  dY = std::max(dY, 0);
  // Signed differences: the sky noise below the threshold cancels the noise above it. A sum
  // of the positive parts alone would count the noise as signal and make faint objects
  // come out too bright.
  double sum = 0.0;
  for (int i = -dX; i <= dX; ++i) {
    for (int j = -dY; j <= dY; ++j) sum += static_cast<float>(image.GetPixel(X + i, Y + j)) - Bk;
  }
  return sum > 0.0 ? sum : 1.0;
}

}  // namespace qv

#include "reduction/intensity.h"

#include <algorithm>

namespace qv {

double Intensity(const PixelSource& image, int X, int Y, int dX, int dY, float Bk) {
  dX = std::max(dX, 0);
  dY = std::max(dY, 0);
  double sum = 0.0;
  for (int i = -dX; i <= dX; ++i) {
    for (int j = -dY; j <= dY; ++j) {
      const float d = static_cast<float>(image.GetPixel(X + i, Y + j)) - Bk;
      if (d > 0.0F) sum += d;
    }
  }
  return sum > 0.0 ? sum : 1.0;
}

}  // namespace qv

// A frame of floating-point pixels as the calibration works on it: the raw frames' values as
// the camera wrote them, the masters and the calibrated result. Row 1 (the top row) first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

struct FloatFrame {
  int cols = 0, rows = 0;
  std::vector<float> pixels;

  bool Empty() const { return pixels.empty(); }
  std::size_t Size() const { return pixels.size(); }
  // Pixel (x, y), x = 1..cols, y = 1..rows.
  float At(int x, int y) const { return pixels[Index(x, y)]; }
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y - 1) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(x - 1);
  }
};

// A frame of cols x rows pixels, all `value`.
inline FloatFrame FilledFrame(int cols, int rows, float value) {
  return {cols, rows, std::vector<float>(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), value)};
}

// Which pixels of a frame are of no use (1) and which are (0), cols x rows, row 1 first;
// empty: every pixel is usable.
using BadPixelMask = std::vector<std::uint8_t>;

}  // namespace qv

// Read access to the pixels of a frame, the one thing the measuring primitives (background,
// centroid, intensity) need from an image. The image model is read through ImagePixels;
// tests use small frames in memory.
#pragma once

#include <cstdint>

namespace qv {

class PixelSource {
 public:
  virtual ~PixelSource() = default;

  // Size of the frame in pixels.
  virtual int cols() const = 0;
  virtual int rows() const = 0;

  // The value of pixel (x, y), x = 1..cols from the left, y = 1..rows from the top;
  // 0 for any position outside the frame.
  virtual std::uint16_t GetPixel(int x, int y) const = 0;
};

}  // namespace qv

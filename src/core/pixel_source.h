// Read access to the pixels of a frame, the one thing the measuring primitives (background,
// centroid, intensity) need from an image. The image model is read through ImagePixels;
// tests use small frames in memory.
#pragma once

#include <cstddef>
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

  // The pixels that hold no measurement, hot or dead ones a calibration found: cols x rows
  // flags, row 1 first, 1 for such a pixel; null when every pixel holds one. What measures
  // leaves them out rather than take the value a cosmetic correction put there.
  virtual const std::uint8_t* Unusable() const { return nullptr; }

  // Whether pixel (x, y) of the frame holds a measurement (outside the frame: true).
  bool Usable(int x, int y) const {
    const std::uint8_t* unusable = Unusable();
    return unusable == nullptr || x < 1 || y < 1 || x > cols() || y > rows() ||
           unusable[static_cast<std::size_t>(y - 1) * static_cast<std::size_t>(cols()) + static_cast<std::size_t>(x - 1)] == 0;
  }
};

}  // namespace qv

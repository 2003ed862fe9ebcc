// A frame in memory for the measuring primitives, with helpers that render star images.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/pixel_source.h"

namespace qv::test {

class MemoryImage : public PixelSource {
 public:
  MemoryImage(int cols, int rows, std::uint16_t fill = 0)
      : cols_(cols), rows_(rows), pixels_(static_cast<std::size_t>(cols) * rows, fill) {}

  int cols() const override { return cols_; }
  int rows() const override { return rows_; }
  std::uint16_t GetPixel(int x, int y) const override {
    if (x < 1 || x > cols_ || y < 1 || y > rows_) return 0;
    return pixels_[Index(x, y)];
  }

  void Set(int x, int y, std::uint16_t value) { pixels_[Index(x, y)] = value; }

  // Adds a circular Gaussian star of the given peak (counts) and width (pixels) centred at
  // (cx, cy), sampled at the pixel centres.
  void AddGaussian(double cx, double cy, double peak, double sigma) {
    for (int y = 1; y <= rows_; ++y) {
      for (int x = 1; x <= cols_; ++x) {
        const double r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        Store(x, y, pixels_[Index(x, y)] + peak * std::exp(-r2 / (2.0 * sigma * sigma)));
      }
    }
  }

  // Adds Gaussian noise of the given standard deviation (counts).
  void AddNoise(double sigma, std::mt19937& random) {
    std::normal_distribution<double> noise(0.0, sigma);
    for (int y = 1; y <= rows_; ++y) {
      for (int x = 1; x <= cols_; ++x) Store(x, y, pixels_[Index(x, y)] + noise(random));
    }
  }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y - 1) * cols_ + (x - 1);
  }
  void Store(int x, int y, double value) {
    pixels_[Index(x, y)] = static_cast<std::uint16_t>(std::clamp(std::round(value), 0.0, 65535.0));
  }

  int cols_;
  int rows_;
  std::vector<std::uint16_t> pixels_;
};

}  // namespace qv::test

// A frame in memory for the measuring primitives, with helpers that render star images.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/pixel_source.h"

namespace qv::test {

// The light of a Gaussian star (total `flux`, width `sigma`, centre cx, cy) that falls on
// pixel (x, y), the pixel covering x - 0.5 .. x + 0.5 and y - 0.5 .. y + 0.5: what a detector
// collects.
inline double PixelLight(double cx, double cy, double flux, double sigma, int x, int y) {
  auto along = [sigma](double lower, double upper) {
    return 0.5 * (std::erf(upper / (sigma * std::sqrt(2.0))) - std::erf(lower / (sigma * std::sqrt(2.0))));
  };
  return flux * along(x - 0.5 - cx, x + 0.5 - cx) * along(y - 0.5 - cy, y + 0.5 - cy);
}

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

  // Adds a circular Gaussian star of the given flux (counts) and width (pixels) centred at
  // (cx, cy), integrated over each pixel (PixelLight).
  void AddPixelStar(double cx, double cy, double flux, double sigma) {
    for (int y = 1; y <= rows_; ++y) {
      for (int x = 1; x <= cols_; ++x) Store(x, y, pixels_[Index(x, y)] + PixelLight(cx, cy, flux, sigma, x, y));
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

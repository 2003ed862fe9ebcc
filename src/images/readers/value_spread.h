// Floating-point and 64-bit values as the program's 16-bit pixels. Values that all lie in
// 0..65535 (and reach above 1) are kept, rounded; otherwise the frame's minimum..maximum is
// spread linearly onto 0..65535. Frames normalised to 0..1, as several stacking programs write
// them, are spread as well: kept, every level would round to 0 or 1. Undefined values (NaN)
// are black; infinities black or white and left out of the minimum and maximum. A linear map
// moves no centroid and changes no ratio of fluxes above the background (the offset cancels
// with the background, the factor in the ratio), so positions and relative magnitudes
// measured on the pixels are those of the values.
#pragma once

#include <cstddef>
#include <limits>

#include "images/image_param.h"

namespace qv {

class ValueSpread {
 public:
  // First pass: every value of the frame, a row at a time.
  void AddRow(const double* values, std::size_t count) {
    // NaN fails both comparisons and is passed over; an infinity is taken first and, where
    // one turns up, the row is gone through again for its finite values alone.
    // Four of each, so that the comparisons do not wait for each other.
    double lo[4] = {min_, min_, min_, min_}, hi[4] = {max_, max_, max_, max_};
    std::size_t x = 0;
    for (; x + 4 <= count; x += 4) {
      for (std::size_t k = 0; k < 4; ++k) {
        const double v = values[x + k];
        lo[k] = v < lo[k] ? v : lo[k];
        hi[k] = v > hi[k] ? v : hi[k];
      }
    }
    for (; x < count; ++x) {
      const double v = values[x];
      lo[0] = v < lo[0] ? v : lo[0];
      hi[0] = v > hi[0] ? v : hi[0];
    }
    double min = lo[0], max = hi[0];
    for (std::size_t k = 1; k < 4; ++k) {
      min = lo[k] < min ? lo[k] : min;
      max = hi[k] > max ? hi[k] : max;
    }
    constexpr double kLargest = std::numeric_limits<double>::max();
    if (min < -kLargest || max > kLargest) {
      min = min_;
      max = max_;
      for (std::size_t i = 0; i < count; ++i) {
        const double v = values[i];
        if (v >= -kLargest && v <= kLargest) {
          min = v < min ? v : min;
          max = v > max ? v : max;
        }
      }
    }
    min_ = min;
    max_ = max;
  }

  // After the first pass: whether the values are spread (not kept as they are).
  bool Decide() {
    spreads_ = min_ <= max_ && (min_ < 0 || max_ > 65535 || max_ <= 1);
    factor_ = spreads_ && max_ > min_ ? 65535.0 / (max_ - min_) : 0.0;
    offset_ = spreads_ ? min_ : 0.0;
    return spreads_;
  }
  bool Spreads() const { return spreads_; }

  // Second pass: the pixels of a row of values; halves go to the even neighbour.
  void PixelsOf(const double* values, std::size_t count, Word* pixels) const {
    // Adding and taking away 1.5 x 2^52 rounds a double of this size to a whole number, halves
    // to even, as the FPU rounds by default.
    constexpr double kRounder = 6755399441055744.0;
    const double factor = spreads_ ? factor_ : 1.0;
    const double offset = offset_;
    for (std::size_t x = 0; x < count; ++x) {
      // Infinities stay infinite under the map and are clamped, but for a frame of one value
      // (factor 0), where they become NaN.
      double v = (values[x] - offset) * factor;
      v = 0 < v ? v : 0;  // NaN too
      v = v < 65535 ? v : 65535;
      pixels[x] = static_cast<Word>(static_cast<int>((v + kRounder) - kRounder));
    }
    if (factor == 0) {
      for (std::size_t x = 0; x < count; ++x)
        if (values[x] == std::numeric_limits<double>::infinity()) pixels[x] = 65535;
    }
  }

 private:
  double min_ = std::numeric_limits<double>::infinity();
  double max_ = -std::numeric_limits<double>::infinity();
  bool spreads_ = false;
  double factor_ = 0;
  double offset_ = 0;
};

}  // namespace qv

// Floating-point and 64-bit values as the program's 16-bit pixels. Values that all lie in
// 0..65535 (and reach above 1) are kept, rounded; otherwise the frame's minimum..maximum is
// spread linearly onto 0..65535. Frames normalised to 0..1, as several stacking programs write
// them, are spread as well: kept, every level would round to 0 or 1. Undefined values (NaN)
// are black; infinities black or white and left out of the minimum and maximum. A linear map
// moves no centroid and changes no ratio of fluxes above the background (the offset cancels
// with the background, the factor in the ratio), so positions and relative magnitudes
// measured on the pixels are those of the values.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "images/image_param.h"

namespace qv {

class ValueSpread {
 public:
  // First pass: every value of the frame, a row at a time. Values are doubles, or floats
  // where the file holds them (every float is a double exactly, so the spread is the same).
  template <typename Value>
  void AddRow(const Value* values, std::size_t count) {
    // NaN fails both comparisons and is passed over; an infinity is taken first and, where
    // one turns up, the row is gone through again for its finite values alone.
    // Eight of each, so that the comparisons do not wait for each other.
    constexpr std::size_t kLanes = 8;
    constexpr Value kInfinity = std::numeric_limits<Value>::infinity();
    Value lo[kLanes], hi[kLanes];
    for (std::size_t k = 0; k < kLanes; ++k) {
      lo[k] = kInfinity;
      hi[k] = -kInfinity;
    }
    std::size_t x = 0;
    for (; x + kLanes <= count; x += kLanes) {
      for (std::size_t k = 0; k < kLanes; ++k) {
        const Value v = values[x + k];
        lo[k] = v < lo[k] ? v : lo[k];
        hi[k] = v > hi[k] ? v : hi[k];
      }
    }
    for (; x < count; ++x) {
      const Value v = values[x];
      lo[0] = v < lo[0] ? v : lo[0];
      hi[0] = v > hi[0] ? v : hi[0];
    }
    double min = min_, max = max_;
    for (std::size_t k = 0; k < kLanes; ++k) {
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
    // Only a frame of doubles near the largest a double holds spreads wider than one.
    spanFinite_ = max_ - min_ <= std::numeric_limits<double>::max();
    return spreads_;
  }

  // Second pass: the pixels of a row of values; halves go to the even neighbour.
  template <typename Value>
  void PixelsOf(const Value* values, std::size_t count, Word* pixels) const {
    // Adding 1.5 x 2^52 rounds a double of this size to a whole number, halves to even, as the
    // FPU rounds by default; the number is then the low bits of the sum.
    constexpr double kRounder = 6755399441055744.0;
    const double factor = spreads_ ? factor_ : 1.0;
    const double offset = offset_;
    if (spanFinite_ && AllFinite(values, count)) {
      // Every finite value lies within the frame's minimum..maximum (within 0..65535 when
      // kept), so the map lands within 0..65535 but for rounding far below a half and needs no
      // clamp: a loop without branches, which the compiler runs on many values at once.
      for (std::size_t x = 0; x < count; ++x) {
        const double v = (values[x] - offset) * factor;
        pixels[x] = static_cast<Word>(std::bit_cast<std::uint64_t>(v + kRounder));
      }
      return;
    }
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
  // Whether no value is NaN or infinite (the exponent bits all set), from the bits alone so
  // that the loop needs no branch.
  template <typename Value>
  static bool AllFinite(const Value* values, std::size_t count) {
    using Bits = std::conditional_t<sizeof(Value) == 4, std::uint32_t, std::uint64_t>;
    constexpr Bits kExponent = static_cast<Bits>(sizeof(Value) == 4 ? 0x7f800000u : 0x7ff0000000000000u);
    Bits nonFinite = 0;
    for (std::size_t x = 0; x < count; ++x)
      nonFinite |= static_cast<Bits>((std::bit_cast<Bits>(values[x]) & kExponent) == kExponent);
    return nonFinite == 0;
  }

  double min_ = std::numeric_limits<double>::infinity();
  double max_ = -std::numeric_limits<double>::infinity();
  bool spreads_ = false;
  double factor_ = 0;
  double offset_ = 0;
  bool spanFinite_ = false;
};

}  // namespace qv

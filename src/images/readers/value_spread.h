// Floating-point and 64-bit values as the program's 16-bit pixels,
//   pixel = (value - offset) x factor, rounded, clamped to 0..65535.
// Values that all lie in 0..65535 (and reach above 1) are kept (factor 1, offset 0) when they
// are whole numbers (as far as an even sample of them shows), when their sky noise already
// spans kLevelsPerSigma levels, or when the frame is too small to tell its noise; otherwise
// the frame's minimum..maximum is spread linearly onto 0..65535. Frames normalised to 0..1, as
// several stacking programs write them, and frames in small units (2.4 to 19.3) are spread as
// well: kept, the sky would show a few levels and a faint star one pixel. Where the extremes
// would squeeze the sky noise below kLevelsPerSigma levels (one dead pixel of 3e6 in a
// flat-fielded frame), the noise sets the scale instead: the far tails of the histogram are
// clipped to black and white. The noise is the median absolute deviation of an even sample of
// the values, which stars and defects do not move. Undefined values (NaN) are black;
// infinities black or white and left out of the minimum and maximum. A linear map moves no
// centroid and changes no ratio of fluxes above the background (the offset cancels with the
// background, the factor in the ratio), so positions and relative magnitudes measured on the
// pixels are those of the values, and the factor turns intensities back into the file's.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "images/image_param.h"

namespace qv {

// Levels of the pixels that one standard deviation of the sky noise spans at least: ten, and
// a fifth more for the error of the noise estimated from a sample.
inline constexpr double kLevelsPerSigma = 12;

class ValueSpread {
 public:
  // `total`: the number of values of the frame, which sets how many are sampled.
  explicit ValueSpread(std::size_t total)
      : stride_(std::max<std::size_t>(1, (total + kSampleSize - 1) / kSampleSize)) {}

  // First pass: every value of the frame, a row at a time. Values are doubles, or floats
  // where the file holds them (every float is a double exactly, so the spread is the same).
  template <typename Value>
  void AddRow(const Value* values, std::size_t count) {
    Sample(values, count);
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
    double median = 0;
    const double sigma = SampleNoise(median);
    const bool inRange = min_ >= 0 && max_ <= 65535 && max_ > 1;
    spreads_ = min_ <= max_ && !(inRange && (sampleWhole_ || sigma == 0 || sigma >= kLevelsPerSigma));
    double lo = min_, hi = max_;
    if (spreads_ && sigma > 0 && 65535.0 / (hi - lo) * sigma < kLevelsPerSigma) {
      // The noise sets the scale; the floor lies well below the sky, clear of its noise.
      lo = std::max(min_, median - kSigmasBelowSky * sigma);
      hi = std::min(max_, lo + 65535.0 * sigma / kLevelsPerSigma);
      clipped_ = true;
    }
    factor_ = spreads_ && hi > lo ? 65535.0 / (hi - lo) : 0.0;
    offset_ = spreads_ ? lo : 0.0;
    // Only a frame of doubles near the largest a double holds spreads wider than one.
    spanFinite_ = hi - lo <= std::numeric_limits<double>::max();
    return spreads_;
  }

  // The map chosen by Decide: pixel = (value - Offset()) x Factor(); factor 1 and offset 0
  // when the values are kept, factor 0 for a frame of one value.
  double Factor() const { return spreads_ ? factor_ : 1.0; }
  double Offset() const { return offset_; }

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
      // clamp unless the range was clipped: loops without branches, which the compiler runs
      // on many values at once.
      if (!clipped_) {
        for (std::size_t x = 0; x < count; ++x) {
          const double v = (values[x] - offset) * factor;
          pixels[x] = static_cast<Word>(std::bit_cast<std::uint64_t>(v + kRounder));
        }
      } else {
        for (std::size_t x = 0; x < count; ++x) {
          double v = (values[x] - offset) * factor;
          v = v > 0 ? v : 0;
          v = v < 65535 ? v : 65535;
          pixels[x] = static_cast<Word>(std::bit_cast<std::uint64_t>(v + kRounder));
        }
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
  // At most this many values are sampled for the noise, evenly over the frame.
  static constexpr std::size_t kSampleSize = 1 << 18;
  // Fewer sampled values tell no noise.
  static constexpr std::size_t kFewestForNoise = 64;
  // Where the noise sets the scale, the floor lies this many standard deviations below the
  // median: nothing but defects lies lower.
  static constexpr double kSigmasBelowSky = 50;
  // Standard deviation of normal noise per median absolute deviation.
  static constexpr double kSigmaPerMad = 1.4826;

  // Every stride_-th value of the frame, when it is finite.
  template <typename Value>
  void Sample(const Value* values, std::size_t count) {
    std::size_t x = (stride_ - seen_ % stride_) % stride_;
    for (; x < count; x += stride_) {
      const double v = values[x];
      if (!std::isfinite(v)) continue;
      sample_.push_back(v);
      sampleWhole_ = sampleWhole_ && v == std::nearbyint(v);
    }
    seen_ += count;
  }

  // The noise of the sample (one standard deviation, from its median absolute deviation),
  // and its median; 0 when the sample is too small to tell.
  double SampleNoise(double& median) {
    if (sample_.size() < kFewestForNoise) return 0;
    const auto middle = sample_.begin() + static_cast<std::ptrdiff_t>(sample_.size() / 2);
    std::nth_element(sample_.begin(), middle, sample_.end());
    median = *middle;
    for (double& v : sample_) v = std::abs(v - median);
    std::nth_element(sample_.begin(), middle, sample_.end());
    return *middle * kSigmaPerMad;
  }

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
  bool clipped_ = false;  // values beyond the range chosen are clamped
  std::size_t stride_;
  std::size_t seen_ = 0;
  std::vector<double> sample_;
  bool sampleWhole_ = true;
};

}  // namespace qv

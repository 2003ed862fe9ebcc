// Floating-point and 64-bit values as the program's 16-bit pixels. Values that all lie in
// 0..65535 (and reach above 1) are kept, rounded; otherwise the frame's minimum..maximum is spread linearly onto
// 0..65535. Undefined values (NaN) are black; infinities black or white and left out of the
// minimum and maximum. A linear map moves no centroid and changes no ratio of fluxes above
// the background (the offset cancels with the background, the factor in the ratio), so
// positions and relative magnitudes measured on the pixels are those of the values.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "images/image_param.h"

namespace qv {

class ValueSpread {
 public:
  // First pass: every value of the frame.
  void Add(double x) {
    if (!std::isfinite(x)) return;
    min_ = std::min(min_, x);
    max_ = std::max(max_, x);
  }
  // After the first pass: whether the values are spread (not kept as they are). Frames
  // normalised to 0..1, as several stacking programs write them, are spread as well: kept,
  // every level would round to 0 or 1.
  bool Decide() {
    spreads_ = min_ <= max_ && (min_ < 0 || max_ > 65535 || max_ <= 1);
    factor_ = spreads_ && max_ > min_ ? 65535.0 / (max_ - min_) : 0.0;
    return spreads_;
  }
  bool Spreads() const { return spreads_; }

  // Second pass: the pixel of a value; halves go to the even neighbour.
  Word Pixel(double x) const {
    if (std::isnan(x)) return 0;
    if (spreads_ && std::isfinite(x)) x = (x - min_) * factor_;
    return static_cast<Word>(std::nearbyint(std::clamp(x, 0.0, 65535.0)));
  }

 private:
  bool spreads_ = false;
  double factor_ = 0;
  double min_ = std::numeric_limits<double>::infinity();
  double max_ = -std::numeric_limits<double>::infinity();
};

}  // namespace qv

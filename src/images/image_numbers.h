// Conversions of computed reals into the fixed-width fields of the image records. Header
// values come from outside files, so a conversion must never overflow: values beyond a
// field's range are clamped and NaN becomes 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace qv {

// x cut toward zero and clamped to 0..65535.
inline std::uint16_t TruncToWord(double x) {
  if (!(x > 0)) return 0;
  if (x >= 65535.0) return 65535;
  return static_cast<std::uint16_t>(x);
}

// x clamped to the range of a single; NaN becomes 0.
inline float ToSingle(double x) {
  if (std::isnan(x)) return 0.0f;
  constexpr double kMax = std::numeric_limits<float>::max();
  if (x > kMax) return static_cast<float>(kMax);
  if (x < -kMax) return static_cast<float>(-kMax);
  return static_cast<float>(x);
}

}  // namespace qv

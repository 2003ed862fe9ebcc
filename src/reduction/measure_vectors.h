// The fixed vectors of the measurement table: entry 0 is the field centre (tangent point),
// entries 1..No the reference stars, entry No+1 the measured object.
#pragma once

#include <array>

namespace qv {

// Highest index of a measurement table vector (fourteen entries, 0..maxObj).
inline constexpr int maxObj = 13;

using Vector = std::array<double, maxObj + 1>;
using SingleVector = std::array<float, maxObj + 1>;
using BoolVector = std::array<bool, maxObj + 1>;

}  // namespace qv

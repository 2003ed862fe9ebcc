// The median of a set of values, the robust level and scale that detection, photometry and
// plate fitting take where a mean would follow outliers; and the mean absolute value, the
// size of residuals the result tables and reports give.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

// The median of `values` (the upper one of an even count); 0 for none.
inline double MedianOf(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The mean of the absolute values of `values`; 0 for none.
inline double MeanAbsolute(const std::vector<double>& values) {
  double sum = 0.0;
  for (double value : values) sum += std::fabs(value);
  return values.empty() ? 0.0 : sum / values.size();
}

}  // namespace qv

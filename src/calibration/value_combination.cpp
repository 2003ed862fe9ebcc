/*
 * Combines one pixel's values across a set, either as the median or as a kappa-sigma clipped mean.
 * The values are sorted once, so every clipping round keeps a contiguous run of them and only
 * moves its two ends.
 */
#include "calibration/value_combination.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

// The median of values[0..count-1], which are sorted on return.
double SortedMedian(float* values, int count) {
  std::sort(values, values + count);
  const int half = count / 2;
  return count % 2 != 0 ? values[half] : 0.5 * (static_cast<double>(values[half - 1]) + values[half]);
}

}  // namespace

float CombineValues(float* values, int count, const CombinationSetting& setting) {
  const double median = SortedMedian(values, count);
  // With fewer than three values there is nothing to clip, so they give the median whatever the
  // setting.
  if (setting.how == MasterCombination::kMedian || count < 3) return static_cast<float>(median);
  // The values are sorted: the values kept are always a run of them, [first, last).
  int first = 0, last = count;
  for (int round = 0; round < kMostClippingRounds; ++round) {
    const int kept = last - first;
    if (kept < 3) break;
    double sum = 0;
    for (int i = first; i < last; ++i) sum += values[i];
    const double mean = sum / kept;
    double squares = 0;
    for (int i = first; i < last; ++i) squares += (values[i] - mean) * (values[i] - mean);
    const double sigma = std::sqrt(squares / (kept - 1));
    // The clip is centred on the median of the kept run. With 10, 11, 12, 13, 100 and kappa 1.5,
    // sigma is about 39.6 and the centre is 12, so high is about 71.4 and 100 goes. The next round
    // keeps 10 to 13 and gives 11.5.
    const int keptMiddle = (first + last) / 2;
    const double centre = kept % 2 != 0 ? values[keptMiddle] : 0.5 * (static_cast<double>(values[keptMiddle - 1]) + values[keptMiddle]);
    const double low = centre - setting.kappa * sigma, high = centre + setting.kappa * sigma;
    // The new run is searched across the whole array, so a value dropped earlier can come back
    // when the bounds widen.
    int newFirst = 0, newLast = count;
    while (newFirst < count && values[newFirst] < low) ++newFirst;
    while (newLast > newFirst && values[newLast - 1] > high) --newLast;
    if (newFirst == first && newLast == last) break;
    if (newLast - newFirst < 1) break;
    first = newFirst;
    last = newLast;
  }
  double sum = 0;
  for (int i = first; i < last; ++i) sum += values[i];
  return static_cast<float>(sum / (last - first));
}

std::string CombinationText(const CombinationSetting& setting) {
  if (setting.how == MasterCombination::kMedian) return "median";
  char text[32];
  std::snprintf(text, sizeof text, "kappa-sigma %.1f", setting.kappa);
  return text;
}

}  // namespace qv

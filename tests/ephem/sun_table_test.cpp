// SunTable against the series it samples: inside its span, at and between the samples and
// near both ends, and outside it, where it computes.
#include "ephem/sun_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ephem/sun_pos2000.h"

namespace qv {
namespace {

// Largest difference of the three coordinates from XYZSun's (AU).
double Difference(const SunTable& table, double jd) {
  double x = 0.0, y = 0.0, z = 0.0, xs = 0.0, ys = 0.0, zs = 0.0;
  table.XYZ(jd, x, y, z);
  XYZSun(jd, xs, ys, zs);
  return std::max({std::fabs(x - xs), std::fabs(y - ys), std::fabs(z - zs)});
}

TEST(SunTable, InterpolatesTheSeriesWithinTheirRounding) {
  // A span of six years, at instants that fall at every part of a day.
  const double first = 2460000.3;
  const SunTable table(first, first + 2200.0);
  double worst = 0.0;
  for (double jd = first; jd <= first + 2200.0; jd += 1.3791) {
    const double difference = Difference(table, jd);
    worst = std::max(worst, difference);
    // 1e-12 AU is 0.15 m: the rounding of the series, not the interpolation.
    ASSERT_LT(difference, 1e-12) << std::to_string(jd);
  }
  RecordProperty("worst_1e-15_AU", std::to_string(worst * 1e15));
}

TEST(SunTable, SamplesAndTheInstantsOutsideAreTheSeriesExactly) {
  // Samples every half day from 2460000.0 through 2460100.5; eight around each instant
  // interpolated, so from 2460001.5 to before 2460099.0.
  const SunTable table(2460000.5, 2460100.5);
  for (const double jd : {2460004.0, 2460050.5, 2460097.0,                // samples
                          2459000.25, 2459999.9, 2460000.0, 2460001.4,    // before the span or too near its start
                          2460099.2, 2460100.9, 2460200.1, 2470000.0}) {  // too near its end or after it
    EXPECT_EQ(Difference(table, jd), 0.0) << std::to_string(jd);
  }
  EXPECT_LT(Difference(table, 2460001.6), 5e-13);
  EXPECT_LT(Difference(table, 2460098.99), 5e-13);
}

TEST(SunTable, AnEmptySpanComputesEveryInstant) {
  const SunTable table(2460100.0, 2460000.0);
  for (const double jd : {2460000.0, 2460050.5, 2460100.0}) EXPECT_EQ(Difference(table, jd), 0.0);
  const SunTable notANumber(std::nan(""), 2460000.0);
  EXPECT_EQ(Difference(notANumber, 2459999.5), 0.0);
}

}  // namespace
}  // namespace qv

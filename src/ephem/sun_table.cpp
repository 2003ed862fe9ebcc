#include "ephem/sun_table.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <thread>

#include "core/index_worker.h"
#include "ephem/sun_pos2000.h"

namespace qv {

namespace {

// Eight samples half a day apart around the instant: the largest short-period term of the
// Earth's series has 14 days (the Moon's pull, 1e-5 AU), which they follow to about 1e-14 AU;
// the few terms of 7 to 10 days are below 1e-8 AU. What is left is the rounding of the series
// themselves, whose longitude runs to some 1,500 radians by the 2020s: XYZSun is good to a few
// 1e-13 AU (1e-7 arcsecond) and so is the table. Samples a day apart would add 1e-12 AU.
constexpr double kSampleStepDays = 0.5;
constexpr int kSamplesBefore = 3;  // samples at or before the instant
constexpr int kSamplesAfter = 4;
constexpr int kSamplesUsed = kSamplesBefore + kSamplesAfter + 1;

}  // namespace

SunTable::SunTable(double firstJd, double lastJd, unsigned threads) : firstJd_(std::floor(firstJd)) {
  if (!(lastJd >= firstJd)) return;
  const auto count = static_cast<std::size_t>(std::ceil((lastJd - firstJd_) / kSampleStepDays)) + 1;
  samples_.resize(count);
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // Each sample is computed alone, so the table is the same on any number of threads.
  ForEachIndex(count, static_cast<int>(threads), [&](std::size_t i) {
    std::array<double, 3>& sample = samples_[i];
    XYZSun(firstJd_ + static_cast<double>(i) * kSampleStepDays, sample[0], sample[1], sample[2]);
  });
}

void SunTable::XYZ(double jd, double& x, double& y, double& z) const {
  const double steps = (jd - firstJd_) / kSampleStepDays;
  const double whole = std::floor(steps);
  const double lastStart = static_cast<double>(samples_.size()) - kSamplesUsed;
  const double start = whole - kSamplesBefore;
  if (!(start >= 0.0 && start <= lastStart)) {
    XYZSun(jd, x, y, z);
    return;
  }
  // Lagrange's weights of the samples start .. start + 7 at the instant.
  const double p = steps - whole + kSamplesBefore;  // the instant in steps after sample `start`
  x = y = z = 0.0;
  const auto first = static_cast<std::size_t>(start);
  for (int j = 0; j < kSamplesUsed; ++j) {
    double weight = 1.0;
    for (int k = 0; k < kSamplesUsed; ++k) {
      if (k != j) weight *= (p - k) / (j - k);
    }
    const std::array<double, 3>& sample = samples_[first + static_cast<std::size_t>(j)];
    x += weight * sample[0];
    y += weight * sample[1];
    z += weight * sample[2];
  }
}

}  // namespace qv

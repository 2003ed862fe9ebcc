// One call of each theory that the ephemeris and the scans of element files call hundreds
// of times per file: the accurate Sun (207 VSOP87 terms) and the Moon (120 terms).
#include <benchmark/benchmark.h>

#include "ephem/moon_pos.h"
#include "ephem/sun_pos2000.h"

namespace {

void BM_XYZSun(benchmark::State& state) {
  double jd = 2460000.5;
  for (auto _ : state) {
    double x = 0.0, y = 0.0, z = 0.0;
    qv::XYZSun(jd, x, y, z);
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    benchmark::DoNotOptimize(z);
    jd += 0.37;  // a new date each call, as a scan does
  }
}
BENCHMARK(BM_XYZSun);

void BM_MoonPos(benchmark::State& state) {
  double jd = 2460000.5;
  for (auto _ : state) {
    double longitude = 0.0, latitude = 0.0, parallax = 0.0;
    qv::MoonPos(jd, longitude, latitude, parallax);
    benchmark::DoNotOptimize(longitude);
    benchmark::DoNotOptimize(latitude);
    benchmark::DoNotOptimize(parallax);
    jd += 0.37;
  }
}
BENCHMARK(BM_MoonPos);

}  // namespace

// One call of each theory that the ephemeris and the scans of element files call hundreds
// of times per file: the accurate Sun (207 VSOP87 terms), the Moon (120 terms), and the
// position of a minor planet from its elements (the Sun plus two or three orbit solutions).
#include <benchmark/benchmark.h>

#include "ephem/constants.h"
#include "ephem/moon_pos.h"
#include "ephem/orbit_position.h"
#include "ephem/orbit_type.h"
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

// (1) Ceres, 2023 elements; the opposition scan makes some 170 such calls per element file.
qv::OrbitType Ceres() {
  qv::OrbitType elements;
  elements.Valid = true;
  elements.q = 2.549;
  elements.e = 0.0785;
  elements.Tp = 2460563.08;
  elements.i = 10.5877 * qv::kDegToRad;
  elements.o = 80.2550 * qv::kDegToRad;
  elements.w = 73.4218 * qv::kDegToRad;
  elements.m0 = 3.34f;
  elements.kmag = 0.12f;
  elements.InitVectors();
  return elements;
}

void BM_GeocentricPos(benchmark::State& state) {
  qv::OrbitType elements = Ceres();
  double jd = 2460000.5;
  for (auto _ : state) {
    double ra = 0.0, dec = 0.0, r = 0.0, delta = 0.0;
    float elongation = 0.0f, magnitude = 0.0f;
    elements.GeocentricPos(jd, ra, dec, r, delta, elongation, magnitude);
    benchmark::DoNotOptimize(ra);
    benchmark::DoNotOptimize(dec);
    benchmark::DoNotOptimize(magnitude);
    jd += 0.37;
  }
}
BENCHMARK(BM_GeocentricPos);

}  // namespace

// Orbits from observations: a main-belt object's three nights of five observations each
// fitted whole (the preliminary orbit by ranging, the least squares with outlier rejection,
// the line of variations and the confidence region), and the least squares alone from an
// orbit near the answer; a one-night tracklet of five observations ranged over 80 distances
// and 40 radial velocities. Budgets: the 3-night, 15-observation fit under 10 ms; the ranging
// of a one-night tracklet under 1 s.
#include <benchmark/benchmark.h>

#include <random>

#include "orbit_fit/orbit_determination.h"
#include "orbit_fit/state_elements.h"
#include "synthetic_sky.h"

namespace qv::orbit_fit {
namespace {

constexpr double kStart = 2461358.7;

struct Arc {
  OrbitType truth;
  std::vector<PreparedObservation> observations;
};

Arc MakeArc(const std::vector<double>& days) {
  std::mt19937 random(5);
  Arc arc;
  arc.truth = test::RandomOrbit(test::OrbitClass::kMainBelt, kStart, random);
  while (test::Elongation(arc.truth, kStart) < 90.0) arc.truth = test::RandomOrbit(test::OrbitClass::kMainBelt, kStart, random);
  std::vector<Observation> observations;
  for (double day : days) {
    const auto night = test::Night(arc.truth, kStart + day, 5, 1.0, test::kHomeSite, random, "2026 VA");
    observations.insert(observations.end(), night.begin(), night.end());
  }
  arc.observations = Prepare(observations, test::TestStations(), test::kDeltaT_s).observations;
  return arc;
}

void BM_FitThreeNightsWhole(benchmark::State& state) {
  const Arc arc = MakeArc({0.0, 3.0, 7.0});
  for (auto _ : state) benchmark::DoNotOptimize(DetermineOrbit(arc.observations));
}
BENCHMARK(BM_FitThreeNightsWhole)->Unit(benchmark::kMillisecond);

void BM_LeastSquaresThreeNights(benchmark::State& state) {
  const Arc arc = MakeArc({0.0, 3.0, 7.0});
  const double epoch = arc.observations[7].jdTT;
  State start = ElementsToState(arc.truth, epoch);
  start.position = start.position * 1.001;  // a start off by 0.1 %
  for (auto _ : state) benchmark::DoNotOptimize(FitOrbit(arc.observations, start, epoch));
}
BENCHMARK(BM_LeastSquaresThreeNights)->Unit(benchmark::kMillisecond);

void BM_RangingOneNight(benchmark::State& state) {
  const Arc arc = MakeArc({0.0});
  for (auto _ : state) benchmark::DoNotOptimize(DetermineOrbit(arc.observations));
}
BENCHMARK(BM_RangingOneNight)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv::orbit_fit

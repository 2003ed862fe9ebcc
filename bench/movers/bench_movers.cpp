// The linking of a night's moving-object candidates: 30 frames of a 2048 x 2048 field at one
// arcsecond a pixel, two minutes apart, with 2,000 candidates a frame spread at random and a
// few movers among them, linked at rates up to 60"/min. Budget: under 1 s on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "movers/tracklet_linking.h"

namespace qv::movers {
namespace {

constexpr int kFrames = 30, kCandidates = 2000, kMovers = 10;
constexpr double kField_arcsec = 2048, kMinutesApart = 2;

std::vector<LinkFrame> Night() {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> across(0, kField_arcsec), rate(0.1, 30), angle(0, 2 * M_PI);
  std::normal_distribution<double> scatter(0, 0.2);
  std::vector<LinkFrame> night(kFrames);
  for (int f = 0; f < kFrames; ++f) {
    night[f].minutes = f * kMinutesApart;
    for (int i = 0; i < kCandidates - kMovers; ++i) night[f].detections.push_back({{across(random), across(random)}, 0.3});
  }
  for (int m = 0; m < kMovers; ++m) {
    const double x = across(random), y = across(random), v = rate(random), a = angle(random);
    for (int f = 0; f < kFrames; ++f) {
      const double t = night[f].minutes;
      night[f].detections.push_back(
          {{x + v * t * std::cos(a) + scatter(random), y + v * t * std::sin(a) + scatter(random)}, 0.3});
    }
  }
  return night;
}

void BM_LinkNight(benchmark::State& state) {
  const std::vector<LinkFrame> night = Night();
  LinkResult result;
  for (auto _ : state) result = LinkTracklets(night, LinkSettings{});
  state.counters["tracklets"] = static_cast<double>(result.tracklets.size());
  state.counters["seeds"] = static_cast<double>(result.seeds);
  state.counters["fewest_frames"] = result.fewestFramesKept;
  state.counters["expected_false_kept"] = result.expectedFalse[result.fewestFramesKept];
}
BENCHMARK(BM_LinkNight)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace qv::movers

BENCHMARK_MAIN();

// The movers of a night. The linking of its candidates: 30 frames of a 2048 x 2048 field at
// one arcsecond a pixel, two minutes apart, with 2,000 candidates a frame spread at random and
// a few movers among them, linked at rates up to 60"/min; budget under 1 s on one core. And the
// whole of quelvara-reduce --movers on a generated night of 30 such frames beside the plain
// series of one object on the same frames; budget under 10 s on two cores.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <sstream>

#include "app/reduce_tool/reduce_tool.h"
#include "movers/tracklet_linking.h"
#include "support/generated_night.h"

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

// A night of 30 frames of 2048 x 2048 pixels with its object and four more movers.
struct BenchNight {
  testing::TempDir directory;
  test::GeneratedNight night;
};

const BenchNight& TheNight() {
  static BenchNight* night = [] {
    auto* n = new BenchNight;
    test::NightPlan plan;
    plan.frames = kFrames;
    plan.cols = plan.rows = 2048;
    plan.catalogueStars = 1500;
    plan.movers = {{-300, 200, 2, 30, 20}, {400, -100, 8, 150, 15}, {100, 600, 0.5, 270, 30}, {-700, -500, 20, 80, 40}};
    plan.hotPixels = 50;
    plan.cosmicRays = 20;
    n->night = test::WriteNight(plan, n->directory);
    n->directory.Write(kSettingsFileName, n->night.settings.Serialize());
    return n;
  }();
  return *night;
}

int Reduce(std::vector<std::string> args, int threads) {
  const std::string dir = TheNight().directory.path();
  std::vector<std::string> all = {"-c", dir + "FIELD.CAT", "-s", dir + kSettingsFileName, "-o", dir + "reduced",
                                  "-j", std::to_string(threads)};
  all.insert(all.end(), args.begin(), args.end());
  all.push_back(dir + "CCD/*.fit");
  std::ostringstream out, err;
  return RunReduceTool(all, out, err, false);
}

// The plain series: the object given by its places on the first and the last frame.
void BM_PlainSeries(benchmark::State& state) {
  const test::GeneratedNight& night = TheNight().night;
  const test::NightFrameTruth &first = night.frames.front(), &last = night.frames.back();
  int status = 0;
  for (auto _ : state)
    status = Reduce({"-p", std::to_string(first.objectX), std::to_string(first.objectY), std::to_string(last.objectX),
                     std::to_string(last.objectY), "-n", "QV0001"},
                    static_cast<int>(state.range(0)));
  state.counters["exit_status"] = status;
}
BENCHMARK(BM_PlainSeries)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_MoversRun(benchmark::State& state) {
  int status = 0;
  for (auto _ : state) status = Reduce({"--movers"}, static_cast<int>(state.range(0)));
  state.counters["exit_status"] = status;
}
BENCHMARK(BM_MoversRun)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace qv::movers

BENCHMARK_MAIN();

// A night's series measured at once: 30 frames of 2048 x 2048 pixels read, solved from every
// matched star of a text catalogue, the object measured and reduced on each, on one and on
// two threads. Beside it the floor: the time to read the same frames and nothing else, and
// the whole of quelvara-reduce on the night (sorting, dating, measuring, writing the reports)
// with its first step alone: the frames put in the order of their times and the last dated.
// Budget: the 30 frames in under 6 s on two cores; the counters give the time per frame.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/reduce_tool/reduce_tool.h"
#include "images/camera_images.h"
#include "night/series_measurement.h"
#include "support/generated_night.h"

namespace qv {
namespace {

constexpr int kFrames = 30;

struct Night {
  testing::TempDir directory;
  test::GeneratedNight night;
  SeriesInput input;
};

const Night& TheNight() {
  static Night* night = [] {
    auto* n = new Night;
    test::NightPlan plan;
    plan.frames = kFrames;
    plan.cols = plan.rows = 2048;
    plan.catalogueStars = 1500;
    n->night = test::WriteNight(plan, n->directory);
    for (const test::NightFrameTruth& frame : n->night.frames) n->input.frames.push_back(frame.path);
    n->input.settings = n->night.settings;
    n->input.object.firstX = n->night.frames.front().objectX;
    n->input.object.firstY = n->night.frames.front().objectY;
    n->input.object.lastX = n->night.frames.back().objectX;
    n->input.object.lastY = n->night.frames.back().objectY;
    n->input.object.temporaryDesignation = "QV0001";
    n->input.day = {2026, 11, 12, "2026 11 12, 00:00:00"};
    n->directory.Write(kSettingsFileName, n->night.settings.Serialize());
    return n;
  }();
  return *night;
}

// Seconds per frame of the real time (shown with a unit prefix: 150m is 150 ms).
void PerFrame(benchmark::State& state) {
  state.counters["s_per_frame"] =
      benchmark::Counter(static_cast<double>(kFrames * state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReadFramesOnly(benchmark::State& state) {
  const Night& night = TheNight();
  const CameraFormat& format = FormatOf(FITSCCD);
  for (auto _ : state) {
    for (const std::string& path : night.input.frames) {
      const FrameRead frame = format.readFile(path, CameraDefaults(night.input.settings), ReadChoices{});
      benchmark::DoNotOptimize(frame.pixels.size());
    }
  }
  PerFrame(state);
}
BENCHMARK(BM_ReadFramesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MeasureSeries(benchmark::State& state) {
  const Night& night = TheNight();
  SeriesInput input = night.input;
  input.threads = static_cast<int>(state.range(0));
  int measured = 0;
  for (auto _ : state) {
    const SeriesResult result = MeasureSeries(input);
    measured = 0;
    for (const SeriesFrame& frame : result.frames) measured += frame.measured();
  }
  state.counters["frames_measured"] = measured;
  PerFrame(state);
}
BENCHMARK(BM_MeasureSeries)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_SortFramesByTime(benchmark::State& state) {
  const Night& night = TheNight();
  for (auto _ : state) {
    const std::vector<std::string> sorted = SortByMidExposure(night.input.frames, night.input.settings);
    benchmark::DoNotOptimize(MidExposureOf(sorted.back(), night.input.settings));
  }
  PerFrame(state);
}
BENCHMARK(BM_SortFramesByTime)->Unit(benchmark::kMillisecond)->UseRealTime();

// quelvara-reduce as a terminal runs it on the night's frames, the object given by its places.
void BM_ReduceTool(benchmark::State& state) {
  const Night& night = TheNight();
  const SeriesObject& object = night.input.object;
  const std::string dir = night.directory.path();
  const std::vector<std::string> args = {
      "-c", dir + "FIELD.CAT", "-s", dir + kSettingsFileName, "-o", dir + "reduced",
      "-p", std::to_string(object.firstX), std::to_string(object.firstY), std::to_string(object.lastX),
      std::to_string(object.lastY), "-n", "QV0001", "-j", std::to_string(state.range(0)), dir + "CCD/*.fit"};
  int status = 0;
  for (auto _ : state) {
    std::ostringstream out, err;
    status = RunReduceTool(args, out, err, false);
  }
  state.counters["exit_status"] = status;
  PerFrame(state);
}
BENCHMARK(BM_ReduceTool)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();

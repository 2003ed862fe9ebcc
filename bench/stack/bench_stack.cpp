// Stacking: 20 frames of 2048 x 2048 resampled through their plates (turned and moved against
// one another) and combined with the clipped mean, on two threads; the same night as files
// with every frame solved from its stars besides; and the peak memory of 40 frames of
// 4096 x 4096 streamed through the stacker (the counter peak_MB: the process's resident peak).
// Budget: the 20 frames' resampling and combination in under 2 s; the 40 frames within the
// program's ~1.5 GB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <random>
#include <vector>

#include "night/frame_stack.h"
#include "stacking/frame_combination.h"
#include "support/generated_night.h"

namespace qv {
namespace {

// A frame of 16-bit rows: sky with noise and a few hundred stars, made row by row.
struct MemoryFrame {
  std::vector<std::vector<std::uint16_t>> rows;
  FrameView view;
  MemoryFrame(int size, unsigned seed) : rows(size, std::vector<std::uint16_t>(size)) {
    std::mt19937 random(seed);
    std::normal_distribution<float> noise(0, 12);
    for (auto& row : rows)
      for (auto& pixel : row) pixel = static_cast<std::uint16_t>(1000 + noise(random));
    std::uniform_real_distribution<double> place(4, size - 5);
    for (int s = 0; s < size / 8; ++s) {
      const double cx = place(random), cy = place(random);
      for (int y = static_cast<int>(cy) - 4; y <= static_cast<int>(cy) + 4; ++y)
        for (int x = static_cast<int>(cx) - 4; x <= static_cast<int>(cx) + 4; ++x)
          rows[y][x] += static_cast<std::uint16_t>(3000 * std::exp(-((x - cx) * (x - cx) + (y - cy) * (y - cy)) / 3.2));
    }
    view.cols = view.rows = size;
    for (auto& row : rows) view.rowData.push_back(row.data());
  }
};

// Frame k's plate against the stack's: turned by a small angle and moved by some pixels,
// as a mount that drifts; the exact mapping, sampled by the map's nodes.
PixelMap PlateMap(int size, int k) {
  const double angle = 0.02 * k * M_PI / 180, c = std::cos(angle), s = std::sin(angle);
  const double dx = 1.37 * k, dy = -0.81 * k, centre = (size + 1) / 2.0;
  return PixelMap(size, size, [=](double x, double y, double& fx, double& fy) {
    fx = centre + c * (x - centre) - s * (y - centre) + dx;
    fy = centre + s * (x - centre) + c * (y - centre) + dy;
    return true;
  });
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// First, so that no other benchmark's frames count in the peak.
void BM_PeakMemory_40x4096(benchmark::State& state) {
  constexpr int kSize = 4096, kFrames = 40;
  for (auto _ : state) {
    FrameStacker stacker(kSize, kSize, {Combination::kClippedMean, 3.0, 2});
    std::string error;
    for (int k = 0; k < kFrames; ++k) {
      // One frame at a time, as the stack reads its files.
      const MemoryFrame frame(kSize, 100 + k);
      if (!stacker.Add(frame.view, PlateMap(kSize, k), {1000, 1, 1000, 1}, error)) state.SkipWithError(error.c_str());
    }
    const CombinedStack stack = stacker.Combine();
    benchmark::DoNotOptimize(stack.pixels.data());
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PeakMemory_40x4096)->Iterations(1)->Unit(benchmark::kSecond);

// The 20 frames in memory; their resampling and combination timed.
void BM_ResampleAndCombine_20x2048(benchmark::State& state) {
  constexpr int kSize = 2048, kFrames = 20;
  std::vector<MemoryFrame> frames;
  std::vector<PixelMap> maps;
  for (int k = 0; k < kFrames; ++k) {
    frames.emplace_back(kSize, k + 1);
    maps.push_back(PlateMap(kSize, k));
  }
  for (auto _ : state) {
    FrameStacker stacker(kSize, kSize, {Combination::kClippedMean, 3.0, static_cast<int>(state.range(0))});
    std::string error;
    for (int k = 0; k < kFrames; ++k) stacker.Add(frames[k].view, maps[k], {1000, 1, 1000, 1}, error);
    const CombinedStack stack = stacker.Combine();
    benchmark::DoNotOptimize(stack.pixels.data());
  }
}
BENCHMARK(BM_ResampleAndCombine_20x2048)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two halves of the above apart: resampling alone, and setting aside and combining.
void BM_ResampleOnly_20x2048(benchmark::State& state) {
  constexpr int kSize = 2048, kFrames = 20;
  const MemoryFrame frame(kSize, 1);
  std::vector<PixelMap> maps;
  for (int k = 0; k < kFrames; ++k) maps.push_back(PlateMap(kSize, k));
  for (auto _ : state)
    for (int k = 0; k < kFrames; ++k) {
      const std::vector<float> out = ResampleFrame(frame.view, maps[k], {1000, 1, 1000, 1}, static_cast<int>(state.range(0)));
      benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ResampleOnly_20x2048)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CombineOnly_20x2048(benchmark::State& state) {
  constexpr int kSize = 2048, kFrames = 20;
  const MemoryFrame frame(kSize, 1);
  const std::vector<float> resampled = ResampleFrame(frame.view, PlateMap(kSize, 3), {1000, 1, 1000, 1}, 2);
  for (auto _ : state) {
    FrameStacker stacker(kSize, kSize, {Combination::kClippedMean, 3.0, static_cast<int>(state.range(0))});
    std::string error;
    for (int k = 0; k < kFrames; ++k) stacker.AddResampled(resampled, error);
    const CombinedStack stack = stacker.Combine();
    benchmark::DoNotOptimize(stack.pixels.data());
  }
}
BENCHMARK(BM_CombineOnly_20x2048)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole stack of a night written as files: every frame read, solved from its stars,
// read again, resampled and combined.
void BM_StackNightWithSolving_20x2048(benchmark::State& state) {
  testing::TempDir directory;
  test::NightPlan plan;
  plan.frames = 20;
  plan.cols = plan.rows = 2048;
  plan.catalogueStars = 1500;
  plan.objectSnr = 5;
  const test::GeneratedNight night = test::WriteNight(plan, directory);
  StackInput input;
  for (const test::NightFrameTruth& frame : night.frames) input.frames.push_back(frame.path);
  input.settings = night.settings;
  input.threads = 2;
  input.object.firstX = night.frames.front().objectX;
  input.object.firstY = night.frames.front().objectY;
  input.object.lastX = night.frames.back().objectX;
  input.object.lastY = night.frames.back().objectY;
  for (auto _ : state) {
    const FrameStack stack = StackFrames(input);
    if (!stack.made()) state.SkipWithError(stack.failure.c_str());
    benchmark::DoNotOptimize(stack.pixels.data());
  }
}
BENCHMARK(BM_StackNightWithSolving_20x2048)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();

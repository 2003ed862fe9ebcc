// Calibration: 30 raw frames of 2048 x 2048 calibrated on two threads with a master bias, a
// master dark of another exposure (scaled) and a master flat, their hot pixels and a dead
// column corrected, each frame put back into its 16-bit rows. Budget: the 30 frames in
// under 2 s.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "calibration/frame_calibration.h"

namespace qv {
namespace {

constexpr int kSize = 2048, kFrames = 30;

MasterFrame Master(FrameKind kind, double exposure_s, float level, float spread, unsigned seed) {
  MasterFrame master;
  master.facts.kind = kind;
  master.facts.cols = master.facts.rows = kSize;
  master.facts.exposure_s = exposure_s;
  master.frame = FilledFrame(kSize, kSize, level);
  std::mt19937 random(seed);
  std::normal_distribution<float> noise(0, spread);
  for (float& value : master.frame.pixels) value += noise(random);
  return master;
}

FrameRead RawFrame(unsigned seed) {
  FrameRead frame;
  frame.param.cols = frame.param.rows = kSize;
  AllocatePixelRows(frame.pixels, kSize, kSize);
  std::mt19937 random(seed);
  std::normal_distribution<float> noise(0, 15);
  for (int y = 1; y <= kSize; ++y)
    for (int x = 0; x < kSize; ++x) frame.Row(y)[x] = static_cast<Word>(1300 + noise(random));
  return frame;
}

void BM_Calibrate_30x2048(benchmark::State& state) {
  CalibrationMasters masters;
  masters.bias = Master(FrameKind::kBias, 0, 1000, 2, 1);
  masters.dark = Master(FrameKind::kDark, 120, 1100, 3, 2);
  masters.flat = Master(FrameKind::kFlat, 1, 1, 0.01f, 3);
  for (int y = 1; y <= kSize; ++y) masters.flat->frame.pixels[masters.flat->frame.Index(700, y)] = 0.01f;
  for (int k = 0; k < 2000; ++k) masters.dark->frame.pixels[static_cast<std::size_t>(k) * 2089 % (kSize * kSize)] = 9000;
  masters.badPixels = MapBadPixels(&*masters.bias, &*masters.dark, &*masters.flat);
  CalibrationFacts facts;
  facts.cols = facts.rows = kSize;
  facts.exposure_s = 60;
  std::vector<FrameRead> frames;
  for (int k = 0; k < kFrames; ++k) frames.push_back(RawFrame(10 + k));
  for (auto _ : state) {
    for (FrameRead& frame : frames) {
      std::string refusal;
      const auto calibrated = CalibrateFrame(frame, facts, "raw.fit", masters, {MosaicOutput::kLuminance, 2}, refusal);
      if (!calibrated) state.SkipWithError(refusal.c_str());
      else StoreCalibrated(*calibrated, frame);
    }
  }
  state.counters["bad_pixels"] = masters.badPixels.hot + masters.badPixels.low;
}
BENCHMARK(BM_Calibrate_30x2048)->Iterations(1)->Unit(benchmark::kSecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();

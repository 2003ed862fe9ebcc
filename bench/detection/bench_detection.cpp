// Speed of the star detection on one core, the first step of matching reference stars:
//   a 2048 x 2048 frame with 3,000 stars (budget about 150 ms, leaving room for matching and
//   the plate solution within 300 ms for the whole);
//   a 6248 x 4176 frame of today's large sensors with 6,000 stars (budget about 800 ms of
//   the 1.5 s for the whole).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "detection/star_detection.h"
#include "support/synthetic_star_frame.h"

namespace {

// A night-sky frame: sky with a gradient, read and photon noise, stars of 3 pixels FWHM with
// fluxes from S/N 5 to saturation (many faint ones, few bright ones), a few hot pixels.
std::unique_ptr<qv::test::SyntheticStarFrame> SkyFrame(int cols, int rows, int stars) {
  qv::test::SyntheticFrameRecipe recipe;
  recipe.cols = cols;
  recipe.rows = rows;
  recipe.skyLevel = 1500.0;
  recipe.gradientX = 0.05;
  recipe.readNoise = 8.0;
  recipe.gain = 1.5;
  recipe.fwhm = 3.0;
  std::mt19937 random(17);
  std::uniform_real_distribution<double> x(1.0, cols), y(1.0, rows);
  // The number of stars brighter than a flux falls as 1 / flux, from S/N 5 up to a thousand
  // times brighter (those saturate).
  const double faintest = qv::test::FluxForSnr(5.0, recipe.fwhm, qv::test::SkyPixelNoise(recipe));
  std::uniform_real_distribution<double> share(0.001, 1.0);
  for (int i = 0; i < stars; ++i) recipe.stars.push_back({x(random), y(random), faintest / share(random)});
  for (int i = 0; i < 50; ++i) {
    recipe.hotPixels.push_back({static_cast<int>(x(random)), static_cast<int>(y(random)), 5000.0});
  }
  return std::make_unique<qv::test::SyntheticStarFrame>(recipe);
}

void DetectOn(benchmark::State& state, int cols, int rows, int stars) {
  const auto frame = SkyFrame(cols, rows, stars);
  std::size_t found = 0;
  for (auto _ : state) {
    const qv::StarDetection detection = qv::DetectStars(*frame, {});
    found = detection.stars.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["stars"] = static_cast<double>(found);
}

void BM_Detect2048With3000Stars(benchmark::State& state) { DetectOn(state, 2048, 2048, 3000); }
void BM_Detect6248x4176(benchmark::State& state) { DetectOn(state, 6248, 4176, 6000); }

BENCHMARK(BM_Detect2048With3000Stars)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Detect6248x4176)->Unit(benchmark::kMillisecond)->MinTime(4.0);

}  // namespace

BENCHMARK_MAIN();

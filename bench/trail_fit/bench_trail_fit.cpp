// Time of the fit of a moving object's trailed image, per object, on one core: trails of 0
// (a star), 10, 20 and 40 pixels at S/N 30, the prediction a pixel off (budget 2 ms for a
// 20-pixel trail), and the 20-pixel trail with its length and direction refined.
#include <benchmark/benchmark.h>

#include <cmath>

#include "reduction/trail_fit.h"
#include "support/synthetic_star_frame.h"

namespace {

constexpr double kFwhm = 3.0, kSky = 1000.0, kNoise = 8.0;

void FitTrailOf(benchmark::State& state, double length, bool refine) {
  qv::test::SyntheticFrameRecipe recipe;
  recipe.cols = recipe.rows = 96;
  recipe.skyLevel = kSky;
  recipe.readNoise = kNoise;
  recipe.fwhm = kFwhm;
  const double angle = 0.6, cx = 48.3, cy = 47.8;
  const double hx = 0.5 * length * std::cos(angle), hy = 0.5 * length * std::sin(angle);
  // S/N 30 as a star's; a trail spreads the same light.
  recipe.trails.push_back({cx - hx, cy - hy, cx + hx, cy + hy, qv::test::FluxForSnr(30, kFwhm, kNoise)});
  const qv::test::SyntheticStarFrame frame(recipe);
  qv::TrailFitRequest request;
  request.shape.sigmaX = request.shape.sigmaY = kFwhm / qv::test::kFwhmPerSigma;
  request.shape.length_px = length;
  request.shape.angle_rad = angle;
  request.x = cx + 0.8;
  request.y = cy - 0.6;
  request.sky = kSky;
  request.noise = kNoise;
  request.refineShape = refine;
  int pixels = 0;
  for (auto _ : state) {
    const qv::TrailFitResult fit = qv::FitTrail(frame, request);
    pixels = fit.pixels;
    benchmark::DoNotOptimize(fit.x);
  }
  state.counters["pixels"] = pixels;
}

void BM_Star(benchmark::State& state) { FitTrailOf(state, 0, false); }
void BM_Trail10(benchmark::State& state) { FitTrailOf(state, 10, false); }
void BM_Trail20(benchmark::State& state) { FitTrailOf(state, 20, false); }
void BM_Trail40(benchmark::State& state) { FitTrailOf(state, 40, false); }
void BM_Trail20Refined(benchmark::State& state) { FitTrailOf(state, 20, true); }

BENCHMARK(BM_Star)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Trail10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Trail20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Trail40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Trail20Refined)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Speed of matching a frame's stars with the catalogue and fitting the plate solution, on
// the frames of today's cameras with 3,000 catalogue stars in the field and the wider
// region a pointing hint asks for around it (some 15 to 20 fields of catalogue stars):
//   2048 x 2048 pixels: budget 100 ms (of 300 ms for detection, matching and fit);
//   6248 x 4176 pixels: budget 400 ms (of 1.5 s for all three).
// The hint is a whole field width off and the scale 15 per cent off (the widest region);
// 30 per cent of the catalogue stars are missing from the frame and a fifth of its stars
// are not catalogued. On a machine shared with other work, read the CPU column.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "astrometry/solve_plate.h"
#include "astrometry/synthetic_field.h"

namespace {

qv::test::FieldLayout FrameOf(int cols, int rows, double arcsecPerPixel) {
  qv::test::FieldLayout layout;
  layout.ra = 6.5;
  layout.de = 25.0;
  layout.cols = cols;
  layout.rows = rows;
  layout.arcsecPerPixel = arcsecPerPixel;
  layout.rotation_deg = 73.0;
  layout.hintOffsetWidths = 1.0;
  layout.hintDirection_deg = 140.0;
  layout.scaleError = 0.15;
  layout.starsInField = 3000.0;
  layout.noise_px = 0.2;
  layout.seed = 11;
  return layout;
}

void SolveFrame(benchmark::State& state, const qv::test::FieldLayout& layout) {
  const qv::test::SyntheticField field(layout);
  for (auto _ : state) {
    const qv::PlateSolution solution =
        qv::SolvePlate(field.image(), layout.cols, layout.rows, field.catalogue(), field.hint());
    if (!solution.solved()) throw std::runtime_error("the benchmark frame was not solved");
    benchmark::DoNotOptimize(solution.ra0);
  }
  state.counters["image_stars"] = static_cast<double>(field.image().size());
  state.counters["catalogue_stars"] = static_cast<double>(field.catalogue().size());
}

void BM_Solve2048(benchmark::State& state) { SolveFrame(state, FrameOf(2048, 2048, 1.2)); }
void BM_Solve6248x4176(benchmark::State& state) { SolveFrame(state, FrameOf(6248, 4176, 0.8)); }

BENCHMARK(BM_Solve2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Solve6248x4176)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

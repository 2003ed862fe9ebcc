// The automatic reference stars of one frame on one core: the stars found, matched with the
// 3,000 catalogue stars of the field (and those of the sky around the hint) and the plate
// fitted. Budgets: 300 ms for a 2048 x 2048 frame, 1.5 s for a 6248 x 4176 frame.
#include <benchmark/benchmark.h>

#include "astrometry/detected_image_stars.h"
#include "astrometry/solve_plate.h"
#include "detection/star_detection.h"
#include "support/generated_sky_frame.h"

namespace qv {
namespace {

test::GeneratedSkyFrame FrameOf(int cols, int rows) {
  test::SkyFrameLimits limits;
  limits.sizes = {{cols, rows}};
  limits.fewestStars = limits.mostStars = 3000;
  return test::GenerateSkyFrame(7, limits);
}

void BM_DetectMatchAndFit(benchmark::State& state) {
  const test::GeneratedSkyFrame generated = FrameOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const test::SyntheticStarFrame frame(generated.recipe);
  int matched = 0;
  for (auto _ : state) {
    const StarDetection detection = DetectStars(frame, DetectionSettings{});
    const PlateSolution solution =
        SolvePlate(ImageStarsOf(detection), frame.cols(), frame.rows(), generated.catalogue, generated.hint);
    matched = solution.starsUsed;
    benchmark::DoNotOptimize(solution);
  }
  state.counters["catalogue_stars_in_region"] = static_cast<double>(generated.catalogue.size());
  state.counters["stars_used"] = matched;
}
BENCHMARK(BM_DetectMatchAndFit)->Args({2048, 2048})->Args({6248, 4176})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();

// The blind index of a whole-sky catalogue to magnitude 12 (generated: 2.6 million stars,
// five times denser along a galactic plane than at its poles) and the blind solve of 2048 x
// 2048 frames of a one-degree field anywhere on the sky, on one core. Reported: the index's
// build time and size, the median and worst solve over the fields (CPU time of the thread).
// Budgets: median 2 s, worst 10 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <random>

#include "astrometry/solve_plate.h"
#include "blind/blind_index_build.h"
#include "blind/blind_search.h"
#include "blind/generated_sky.h"
#include "catalogues/healpix_cells.h"

namespace qv {
namespace {

// CPU time of this thread (seconds): the budgets are for one core, whatever else the machine
// runs.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

constexpr int kSkyStars = 2'600'000;
constexpr double kMagLimit = 12.0;
constexpr int kFields = 20;
constexpr int kFrameSide = 2048;
constexpr double kFieldWidth_deg = 1.0;
// The cells the bench files the catalogue under, for the checks' regions.
constexpr int kSkyCellLevel = 5;

struct Sky {
  std::vector<CatalogueStar> stars;
  std::vector<std::vector<int>> byCell;
  std::string indexPath;
  double buildSeconds = 0.0;
  std::uint64_t indexBytes = 0, quads = 0;
  std::unique_ptr<BlindIndex> index;
};

Sky& TheSky() {
  static Sky* sky = [] {
    auto* s = new Sky;
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // A galactic plane tilted 60 degrees to the equator: density 1 + 4 exp(-|b| / 10 deg).
    const test::SkyDir pole = test::DirOf(12.85, 27.1);
    while (static_cast<int>(s->stars.size()) < kSkyStars) {
      const double z = 2.0 * unit(random) - 1.0, phi = kTwoPi * unit(random), r = std::sqrt(1.0 - z * z);
      const test::SkyDir v{r * std::cos(phi), r * std::sin(phi), z};
      const double b_deg = std::asin(std::clamp(test::DotDir(v, pole), -1.0, 1.0)) / kDegToRad;
      if (unit(random) * 5.0 > 1.0 + 4.0 * std::exp(-std::fabs(b_deg) / 10.0)) continue;
      s->stars.push_back(test::StarAt(v, kMagLimit + std::log10(std::max(unit(random), 1e-12)) / 0.35));
    }
    s->byCell.resize(HealpixCellCount(kSkyCellLevel));
    std::vector<SkyStar> sky;
    sky.reserve(s->stars.size());
    for (std::size_t i = 0; i < s->stars.size(); ++i) {
      const SkyVector v = SkyVectorOf(s->stars[i].ra, s->stars[i].de);
      sky.push_back({v, s->stars[i].mag});
      s->byCell[HealpixCell(kSkyCellLevel, {v.x, v.y, v.z})].push_back(static_cast<int>(i));
    }
    s->indexPath = (std::filesystem::temp_directory_path() / ("bench_blind_" + std::to_string(::getpid()) + ".idx")).string();
    const double start = ThreadSeconds();
    const BlindIndexBuildOutcome built = BuildBlindIndex(sky, {"Generated sky", 1}, kMagLimit, s->indexPath);
    s->buildSeconds = ThreadSeconds() - start;
    s->indexBytes = built.fileBytes;
    s->quads = built.quads;
    std::string error;
    s->index = BlindIndex::Open(s->indexPath, nullptr, error);
    if (!s->index) std::fprintf(stderr, "%s\n", error.c_str());
    return s;
  }();
  return *sky;
}

std::vector<CatalogueStar> RegionStars(const Sky& sky, const SkyRegion& region) {
  std::vector<CatalogueStar> near;
  const UnitVector centre = DirectionOf(region.ra * 15.0, region.de);
  const double cosine = std::cos(region.radius_deg * kDegToRad);
  for (std::int64_t cell : HealpixCellsNear(kSkyCellLevel, centre, region.radius_deg * kDegToRad))
    for (int i : sky.byCell[cell]) {
      const CatalogueStar& s = sky.stars[i];
      if (test::DotDir(test::DirOf(s.ra, s.de), {centre[0], centre[1], centre[2]}) >= cosine) near.push_back(s);
    }
  return near;
}

void BM_BuildIndexToMag12(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(TheSky().index.get());
  const Sky& sky = TheSky();
  state.counters["sky_stars"] = static_cast<double>(sky.stars.size());
  state.counters["build_s"] = sky.buildSeconds;
  state.counters["index_MB"] = static_cast<double>(sky.indexBytes) / 1e6;
  state.counters["groups"] = static_cast<double>(sky.quads);
}
BENCHMARK(BM_BuildIndexToMag12)->Iterations(1)->Unit(benchmark::kSecond);

void BM_BlindSolveOneDegreeFrames(benchmark::State& state) {
  Sky& sky = TheSky();
  std::vector<double> seconds;
  int solved = 0, wrong = 0;
  for (auto _ : state) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    seconds.clear();
    // The limit of the settings is wall-clock time; here every field runs to its end.
    BlindSearchOptions unlimited;
    unlimited.timeLimit_s = 1e9;
    for (int f = 0; f < kFields; ++f) {
      test::FrameLayout layout;
      layout.ra = 24.0 * unit(random);
      layout.de = std::asin(2.0 * unit(random) - 1.0) / kDegToRad;
      layout.cols = layout.rows = kFrameSide;
      layout.arcsecPerPixel = kFieldWidth_deg * 3600.0 / kFrameSide;
      layout.rotation_deg = 360.0 * unit(random);
      layout.mirrored = unit(random) < 0.5;
      layout.missingShare = 0.1;
      layout.extraShare = 0.2;
      layout.seed = static_cast<unsigned>(f + 1);
      const std::vector<ImageStar> image = test::FrameOf(sky.stars, layout);
      const double start = ThreadSeconds();
      const BlindSolution solution = SolveBlind(
          image, kFrameSide, kFrameSide, *sky.index, unlimited, [&](const SolveHint& hint, const WorkProgress& progress) {
            return SolvePlate(image, kFrameSide, kFrameSide,
                              RegionStars(sky, CatalogueRegionFor(hint, kFrameSide, kFrameSide)), hint, progress);
          });
      seconds.push_back(ThreadSeconds() - start);
      if (solution.plate.solved()) {
        ++solved;
        const double off_deg = test::SeparationDeg(solution.plate.ra0, solution.plate.de0, layout.ra, layout.de);
        if (off_deg * 3600.0 > 5.0 * layout.arcsecPerPixel) ++wrong;
      }
    }
  }
  std::sort(seconds.begin(), seconds.end());
  state.counters["fields"] = kFields;
  state.counters["solved"] = solved;
  state.counters["wrong"] = wrong;
  state.counters["median_s"] = seconds[seconds.size() / 2];
  state.counters["worst_s"] = seconds.back();
}
BENCHMARK(BM_BlindSolveOneDegreeFrames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();

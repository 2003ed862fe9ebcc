// The GSC field query of a chart: choosing the regions of a 1-degree field, and reading them
// from region files of full size (about 2000 entries, two per star, as on the disc).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "catalogues/field_query.h"
#include "catalogues/gsc_zones.h"
#include "catalogues/region_table.h"
#include "gsc_fixture.h"
#include "platform/host/files.h"

namespace {

constexpr int kEntriesPerRegion = 2000;

// A catalogue root holding the regions the field needs, filled with stars around each
// region's centre.
class RegionSet {
 public:
  explicit RegionSet(const std::vector<int>& regions) {
    root_ = std::filesystem::temp_directory_path() / "quelvara-bench-gsc";
    std::filesystem::remove_all(root_);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> offset(-1.0, 1.0);
    for (int region : regions) {
      const qv::RegionRec& centre = qv::GscRegionTable()[static_cast<std::size_t>(region) - 1];
      std::vector<qv::fixtures::GscEntry> entries;
      for (int i = 0; i < kEntriesPerRegion; ++i) {
        qv::fixtures::GscEntry e;
        e.id = i / 2 + 1;
        e.raDeg = centre.raDeg + offset(random);
        e.deDeg = centre.deDeg + offset(random);
        entries.push_back(e);
      }
      const std::filesystem::path file = root_ / qv::GscRegionFile(region);
      std::filesystem::create_directories(file.parent_path());
      qv::WriteFileReplacing(file.string(), qv::fixtures::GscRegionFileBytes(entries));
    }
  }
  ~RegionSet() { std::filesystem::remove_all(root_); }
  std::string root() const { return root_.string() + "/"; }

 private:
  std::filesystem::path root_;
};

void BM_ChooseRegions(benchmark::State& state) {
  const double de = static_cast<double>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(qv::GscRegionsForField(6.0, de, 1.0, 1.0));
  state.counters["regions"] = static_cast<double>(qv::GscRegionsForField(6.0, de, 1.0, 1.0).size());
}
BENCHMARK(BM_ChooseRegions)->Arg(0)->Arg(45)->Arg(85);

void BM_ReadField(benchmark::State& state) {
  const double de = static_cast<double>(state.range(0));
  const RegionSet set(qv::GscRegionsForField(6.0, de, 1.0, 1.0));
  qv::FieldQuery query;
  query.catalog = "*GSC*";
  query.path1 = set.root();
  query.ra = 6.0;
  query.de = de;
  query.fieldW = query.fieldH = 1.0;
  std::size_t stars = 0;
  int opened = 0;
  for (auto _ : state) {
    stars = 0;
    opened = qv::ReadFieldStars(query, [&stars](const qv::StarDataType&) { ++stars; }).unitsOpened;
  }
  state.counters["regions_opened"] = opened;
  state.counters["stars"] = static_cast<double>(stars);
}
BENCHMARK(BM_ReadField)->Arg(0)->Arg(45)->Arg(85)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

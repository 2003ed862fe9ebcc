// The star chart of a 1-degree GSC field with 2,000 stars on the 1280 x 1024 screen: the field
// query over the region files, the projection and symbols, and STARS.TMP, up to the moment
// the chart waits for the observer (who closes it at once).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "catalogues/chart/star_chart.h"
#include "catalogues/field_query.h"
#include "catalogues/gsc_zones.h"
#include "catalogues/stars_tmp.h"
#include "graphics/graph_app.h"
#include "gsc_fixture.h"
#include "platform/graph/graph.h"
#include "platform/host/files.h"
#include "platform/screen/headless_screen.h"
#include "platform/screen/keys.h"

namespace {

constexpr int kStars = 2000;
constexpr double kRa = 6.0;  // field centre: hours, degrees
constexpr double kDe = 20.0;
constexpr double kField = 1.0;  // degrees

// A catalogue root with the region files of the field; the field's stars are spread over
// them, two entries to a star as on the disc.
class FieldOnDisc {
 public:
  FieldOnDisc() {
    root_ = std::filesystem::temp_directory_path() / "quelvara-bench-chart";
    std::filesystem::remove_all(root_);
    const std::vector<int> regions = qv::GscRegionsForField(kRa, kDe, kField * 1.3, kField);
    std::vector<std::vector<qv::fixtures::GscEntry>> files(regions.size());
    std::mt19937 random(11);
    std::uniform_real_distribution<double> across(-0.5, 0.5);
    std::uniform_real_distribution<double> magnitude(8.0, 16.9);
    for (int i = 0; i < kStars; ++i) {
      qv::fixtures::GscEntry e;
      e.id = i + 1;
      e.raDeg = kRa * 15.0 + across(random) * 1.25 / std::cos(kDe * M_PI / 180.0);
      e.deDeg = kDe + across(random) * 0.98;
      e.mag = magnitude(random);
      auto& file = files[static_cast<std::size_t>(i) % files.size()];
      file.push_back(e);
      file.push_back(e);
    }
    for (std::size_t k = 0; k < regions.size(); ++k) {
      const std::filesystem::path file = root_ / qv::GscRegionFile(regions[k]);
      std::filesystem::create_directories(file.parent_path());
      qv::WriteFileReplacing(file.string(), qv::fixtures::GscRegionFileBytes(files[k]));
    }
    std::filesystem::current_path(root_);
  }
  ~FieldOnDisc() { std::filesystem::remove_all(root_); }
  std::string root() const { return root_.string() + "/"; }

 private:
  std::filesystem::path root_;
};

void BM_DrawGscChart(benchmark::State& state) {
  const FieldOnDisc disc;
  qv::HeadlessScreen screen;
  qv::ScreenScope scope(screen);
  qv::GraphAppInit(qv::SVGA16, qv::graph::kSvgaMode1280x1024);
  qv::StarChartRequest request;
  request.Catalog = "*GSC*";
  request.Path1 = disc.root();
  request.Ra = kRa;
  request.De = kDe;
  request.FieldW = -1;
  request.FieldH = kField;
  request.MagLimit = 17;
  request.X1 = 3;
  request.Y1 = 20;
  request.X2 = 1276;
  request.Y2 = 1020;
  qv::ObjectsInfoType table;
  for (auto _ : state) {
    screen.QueueUntilWait();
    screen.QueueKey(qv::CharacterKey('\x1b'));
    benchmark::DoNotOptimize(qv::StarChart(request, table));
  }
  qv::GraphAppDone();
  std::uintmax_t size = std::filesystem::file_size(qv::TMPFile);
  state.counters["stars_drawn"] = static_cast<double>(size / qv::kTmpStarRecSize);
}
BENCHMARK(BM_DrawGscChart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

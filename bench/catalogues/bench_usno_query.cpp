// The USNO field query of a chart on a zone of full size: a 1-degree field on a zone of 10
// million stars (as the zones of USNO-A2.0 hold), with the records the query reads. The zone
// is generated into the build tree on the first run and kept there.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "catalogues/field_query.h"
#include "catalogues/usno_reader.h"
#include "catalogues/usno_records.h"
#include "catalogues/usno_zones.h"
#include "usno_fixture.h"

namespace {

constexpr std::uint64_t kZoneStars = 10'000'000;
constexpr int kZone = 12;  // -7.5 .. 0 deg: the only zone a field at -3 deg needs

// The directory holding the generated zone, made once per build tree.
std::string ZoneRoot() {
  const std::filesystem::path root = std::filesystem::path(QUELVARA_BENCH_DATA_DIR) / "usno";
  const std::filesystem::path data = root / (qv::UsnoZoneStem(kZone) + ".CAT");
  std::error_code error;
  if (std::filesystem::file_size(data, error) != kZoneStars * qv::kUsnoRecordLength) {
    std::filesystem::create_directories(root);
    if (!qv::fixtures::WriteUniformUsnoZone(root.string(), kZone, kZoneStars)) return {};
  }
  return root.string() + "/";
}

void BM_UsnoField(benchmark::State& state) {
  const std::string root = ZoneRoot();
  if (root.empty()) {
    state.SkipWithError("cannot write the zone into the build tree");
    return;
  }
  qv::FieldQuery query;
  query.catalog = "*A2*";
  query.path1 = root;
  query.ra = static_cast<double>(state.range(0)) / 10.0;
  query.de = -3.0;
  query.fieldW = query.fieldH = 1.0;
  std::uint64_t read = 0, stars = 0;
  for (auto _ : state) {
    stars = 0;
    const std::uint64_t before = qv::UsnoRecordsRead();
    qv::ReadFieldStars(query, [&stars](const qv::StarDataType&) { ++stars; });
    read = qv::UsnoRecordsRead() - before;
  }
  state.counters["records_read"] = static_cast<double>(read);
  state.counters["stars"] = static_cast<double>(stars);
  state.counters["read_percent"] = 100.0 * static_cast<double>(read) / kZoneStars;
}
// Field centres: 0.1 h (the window passes 0 h), 7.3 h, 12.0 h (on a bin boundary), 23.9 h.
BENCHMARK(BM_UsnoField)->Arg(1)->Arg(73)->Arg(120)->Arg(239)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

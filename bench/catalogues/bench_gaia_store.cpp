// The Gaia DR3 store at full size: quelvara-catalog's build of five million generated stars
// from five bulk files (budget: under 60 s), a field of 1 degree read from it warm (budget:
// under 10 ms), the bytes a star on disc, and, on a store of two million stars, the check
// that fields (across 0 h, at the poles, on cell corners) hold exactly the stars of a scan
// of the files, carried to 2000.0 by ERFA. The bulk files are generated into the build tree
// on the first run and kept there.
#include <benchmark/benchmark.h>
#include <erfa.h>

#include <cmath>
#include <filesystem>
#include <iostream>

#include "catalogues/catalogue_selection.h"
#include "catalogues/field_query.h"
#include "catalogues/healpix_cells.h"
#include "catalogues/import/gaia_store_build.h"
#include "core/angle_units.h"
#include "gaia_bulk_fixture.h"

namespace {

namespace fs = std::filesystem;
using qv::fixture::BulkStar;

constexpr int kFiles = 5;
constexpr std::uint64_t kStarsPerFile = 1'000'000;
constexpr double kLimit = 18.0;

std::vector<BulkStar> FileStars(int file) {
  return qv::fixture::GenerateSkyStars(kStarsPerFile, static_cast<std::uint32_t>(1000 + file));
}

std::string BulkFile(int file) {
  return (fs::path(QUELVARA_BENCH_DATA_DIR) / "gaia_bulk" /
          ("GaiaSource_" + std::to_string(file) + ".csv.gz")).string();
}

// The bulk files, written once per build tree.
bool MakeBulkFiles() {
  fs::create_directories(fs::path(QUELVARA_BENCH_DATA_DIR) / "gaia_bulk");
  for (int file = 0; file < kFiles; ++file) {
    std::error_code error;
    if (fs::file_size(BulkFile(file), error) > 0 && !error) continue;
    const std::string partial = BulkFile(file) + ".writing";
    if (!qv::fixture::WriteGaiaBulkFile(partial, FileStars(file))) return false;
    fs::rename(partial, BulkFile(file));
  }
  return true;
}

std::string StoreDirectory(const char* name) {
  const fs::path dir = fs::path(QUELVARA_BENCH_DATA_DIR) / name;
  fs::create_directories(dir);
  return dir.string();
}

qv::import::GaiaBuildOutcome Build(int files, const std::string& dir) {
  qv::import::GaiaBuildOptions options;
  for (int file = 0; file < files; ++file) options.inputs.push_back(BulkFile(file));
  options.storeDirectory = dir;
  options.fresh = true;
  return qv::import::BuildGaiaStore(options, {});
}

void BM_GaiaBuildFiveMillion(benchmark::State& state) {
  if (!MakeBulkFiles()) {
    state.SkipWithError("cannot write the bulk files into the build tree");
    return;
  }
  qv::import::GaiaBuildOutcome outcome;
  for (auto _ : state) outcome = Build(kFiles, StoreDirectory("gaia_store_5m"));
  if (!outcome.ok) {
    state.SkipWithError(outcome.error.c_str());
    return;
  }
  const auto& s = outcome.summary;
  state.counters["rows"] = static_cast<double>(s.rows);
  state.counters["stars_stored"] = static_cast<double>(s.storeStars);
  state.counters["bytes_per_star"] = static_cast<double>(s.storeBytes) / static_cast<double>(s.storeStars);
  state.counters["record_bytes"] = 20;
}
BENCHMARK(BM_GaiaBuildFiveMillion)->Iterations(1)->Unit(benchmark::kSecond);

// A 1-degree field read warm (the store in the page cache) from the five-million store.
void BM_GaiaField(benchmark::State& state) {
  const std::string dir = StoreDirectory("gaia_store_5m");
  if (!fs::exists(fs::path(dir) / "GAIA3.DAT")) {
    state.SkipWithError("run BM_GaiaBuildFiveMillion first");
    return;
  }
  qv::FieldQuery query;
  query.catalog = std::string(qv::kMaskGaia3);
  query.path1 = dir;
  query.ra = static_cast<double>(state.range(0)) / 10.0;
  query.de = static_cast<double>(state.range(1));
  query.fieldW = query.fieldH = 1.0;
  std::uint64_t stars = 0, cells = 0;
  for (auto _ : state) {
    stars = 0;
    cells = qv::ReadFieldStars(query, [&stars](const qv::StarDataType&) { ++stars; }).unitsOpened;
  }
  state.counters["stars_delivered"] = static_cast<double>(stars);
  state.counters["cells_read"] = static_cast<double>(cells);
}
// 0.1 h on the equator, 12 h at +45, at the north pole, crowded near the south pole.
BENCHMARK(BM_GaiaField)->Args({1, 0})->Args({120, 45})->Args({0, 90})->Args({60, -89})->Unit(benchmark::kMillisecond);

// The place at 2000.0 of a generated star, by ERFA.
void ErfaPlaceAt2000(const BulkStar& s, double& ra, double& dec) {
  ra = *s.ra;
  dec = *s.dec;
  if (!s.pmra || !s.pmdec) return;
  const double d = dec * qv::kDegToRad;
  double ra2 = 0, dec2 = 0, pmr2 = 0, pmd2 = 0, px2 = 0, rv2 = 0;
  eraPmsafe(ra * qv::kDegToRad, d, *s.pmra * qv::kMasToRad / std::cos(d), *s.pmdec * qv::kMasToRad,
            std::max(s.parallax.value_or(0.0), 0.0) / 1000.0, 0.0, 2451545.0 + 16 * 365.25, 0.0,
            2451545.0, 0.0, &ra2, &dec2, &pmr2, &pmd2, &px2, &rv2);
  ra = ra2 / qv::kDegToRad;
  dec = dec2 / qv::kDegToRad;
}

double SeparationDeg(double ra1, double dec1, double ra2, double dec2) {
  return eraSeps(ra1 * qv::kDegToRad, dec1 * qv::kDegToRad, ra2 * qv::kDegToRad, dec2 * qv::kDegToRad) /
         qv::kDegToRad;
}

// Two million stars: fields of 1 degree hold the stars a scan of the files finds within
// their circumscribed circle (stars within 1 mas of the rim count on neither side).
void BM_GaiaTwoMillionFieldsMatchAScan(benchmark::State& state) {
  if (!MakeBulkFiles()) {
    state.SkipWithError("cannot write the bulk files into the build tree");
    return;
  }
  const std::string dir = StoreDirectory("gaia_store_2m");
  const qv::import::GaiaBuildOutcome outcome = Build(2, dir);
  if (!outcome.ok) {
    state.SkipWithError(outcome.error.c_str());
    return;
  }
  std::vector<BulkStar> stars = FileStars(0);
  const std::vector<BulkStar> second = FileStars(1);
  stars.insert(stars.end(), second.begin(), second.end());

  std::vector<std::pair<double, double>> fields = {{0.05, 0.0}, {359.9, 5.0}, {0.0, 90.0}, {123.0, 89.7},
                                                   {0.0, -90.0}, {250.0, -89.5}, {123.0, 45.0}};
  for (const std::int64_t cell : {1000, 70000, 150000}) {
    const qv::UnitVector v = qv::HealpixCellPoint(7, cell, 0.0, 0.0);
    fields.push_back({std::atan2(v[1], v[0]) / qv::kDegToRad, std::asin(v[2]) / qv::kDegToRad});
  }
  const double radius = 1.0 / std::sqrt(2.0), rim = 1.0 / 3.6e6;
  int matching = 0;
  std::uint64_t compared = 0;
  for (auto _ : state) {
    matching = 0;
    compared = 0;
    for (const auto& [ra, dec] : fields) {
      std::uint64_t expected = 0;
      for (const BulkStar& s : stars) {
        if (!s.ra || !s.g || *s.g > kLimit || SeparationDeg(ra, dec, *s.ra, *s.dec) > radius + 0.1) continue;
        double ra2000 = 0, dec2000 = 0;
        ErfaPlaceAt2000(s, ra2000, dec2000);
        if (SeparationDeg(ra, dec, ra2000, dec2000) < radius - rim) ++expected;
      }
      qv::FieldQuery query;
      query.catalog = std::string(qv::kMaskGaia3);
      query.path1 = dir;
      query.ra = ra / 15.0;
      query.de = dec;
      query.fieldW = query.fieldH = 1.0;
      std::uint64_t found = 0;
      qv::ReadFieldStars(query, [&](const qv::StarDataType& star) {
        if (SeparationDeg(ra, dec, star.Ra * 15.0, star.De) < radius - rim) ++found;
      });
      if (found == expected) ++matching;
      else std::cerr << "field " << ra << " " << dec << ": " << found << " stars, the scan " << expected << "\n";
      compared += expected;
    }
  }
  state.counters["fields"] = static_cast<double>(fields.size());
  state.counters["fields_matching"] = matching;
  state.counters["stars_compared"] = static_cast<double>(compared);
  if (matching != static_cast<int>(fields.size())) state.SkipWithError("a field differs from the scan");
}
BENCHMARK(BM_GaiaTwoMillionFieldsMatchAScan)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

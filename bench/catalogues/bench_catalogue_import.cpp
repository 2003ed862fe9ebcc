// Budget of quelvara-catalog: 1 million rows of a Gaia archive extract converted into a text
// catalogue in below 2 s. The rows are generated once (random stars all over the sky with
// the columns and number formats of the archive, a third of them with radial velocities),
// the conversion is timed as a whole, file reading and writing included.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "catalogues/import/catalogue_import_file.h"

namespace {

constexpr int kRows = 1000000;

class GeneratedExtract {
 public:
  GeneratedExtract() {
    directory_ = std::filesystem::temp_directory_path() /
                 ("quelvara-bench-import-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory_);
    std::FILE* file = std::fopen(input().c_str(), "wb");
    std::fputs("solution_id,designation,source_id,ref_epoch,ra,ra_error,dec,dec_error,parallax,"
               "pmra,pmdec,phot_g_mean_mag,phot_bp_mean_mag,phot_rp_mean_mag,radial_velocity\n",
               file);
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> motion(0.0, 8.0);
    for (int n = 0; n < kRows; ++n) {
      const unsigned long long id = 4000000000000000000ULL + static_cast<unsigned long long>(n) * 97;
      const double rv = unit(random) < 0.33 ? motion(random) * 5.0 : 0.0;
      std::fprintf(file,
                   "1636148068921376768,\"Gaia DR3 %llu\",%llu,2016.0,%.15f,0.0123,%.15f,0.0117,"
                   "%.6f,%.6f,%.6f,%.6f,%.6f,%.6f,",
                   id, id, unit(random) * 360.0, std::asin(unit(random) * 2.0 - 1.0) * 57.29578,
                   unit(random) * 3.0 - 0.2, motion(random), motion(random),
                   8.0 + unit(random) * 12.0, 9.0 + unit(random) * 12.0, 7.0 + unit(random) * 12.0);
      if (rv != 0.0) std::fprintf(file, "%.4f", rv);
      std::fputc('\n', file);
    }
    std::fclose(file);
  }
  ~GeneratedExtract() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  std::string input() const { return (directory_ / "extract.csv").string(); }
  std::string output() const { return (directory_ / "FIELD.CAT").string(); }

 private:
  std::filesystem::path directory_;
};

void BM_ConvertMillionGaiaRows(benchmark::State& state) {
  static GeneratedExtract extract;
  for (auto _ : state) {
    const qv::import::ImportOutcome outcome =
        qv::import::ImportCatalogueFile(extract.input(), extract.output(), {}, {});
    if (!outcome.ok || outcome.summary.written != static_cast<std::uint64_t>(kRows)) {
      state.SkipWithError(outcome.error.empty() ? "not every row written" : outcome.error.c_str());
      break;
    }
  }
}
BENCHMARK(BM_ConvertMillionGaiaRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

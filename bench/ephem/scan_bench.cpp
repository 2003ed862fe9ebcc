// The scans over large element directories, file reading included (the files were just
// written, so the cache is warm): the element scan of 100,000 files (budget 3 s) and the
// opposition scan of 10,000 files (budget 5 s), on every core of the machine and on one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "core/settings.h"
#include "element_samples.h"
#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "ephem/scan_tables.h"

namespace {

class NoProgress final : public qv::ScanProgress {
 public:
  void File(int, int) override {}
  void CannotOpen(const std::string&) override {}
  bool StopRequested() override { return false; }
};

// A directory of `count` generated element files, written once per run and removed at exit.
class ElementDirectory {
 public:
  explicit ElementDirectory(int count) {
    std::random_device random;
    path_ = (std::filesystem::temp_directory_path() / ("quelvara-scan-bench-" + std::to_string(random()))).string() + "/";
    qv::samples::WriteElementFiles(path_, qv::samples::GeneratedElements(count, 11), true);
  }
  ~ElementDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

qv::InitDataType Settings(const std::string& directory) {
  qv::InitDataType settings;
  settings.SetDefaults();
  settings.Long = -8.5f;
  settings.Lat = 47.5f;
  settings.DeltaT = 72.0f;
  settings.TrackFreq = 100.0f;
  settings.EphemPath = directory;
  settings.EphemExt = "*.ELM";
  return settings;
}

qv::ScanRequest Request() {
  qv::ScanRequest request;
  request.jd = qv::JulianDate(2024, 5, 2, 21, 0);
  request.magnitudeLimit = 15.0f;
  request.altitudeLimit = static_cast<float>(10.0 * qv::kDegToRad);
  return request;
}

void BM_ScanElements100000Files(benchmark::State& state) {
  static const ElementDirectory directory(100000);
  const qv::InitDataType settings = Settings(directory.path());
  NoProgress progress;
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    const qv::ScanTable table = qv::ScanElems(Request(), settings, progress, threads);
    benchmark::DoNotOptimize(table.text.data());
  }
  state.counters["threads"] = threads != 0 ? threads : std::thread::hardware_concurrency();
}
BENCHMARK(BM_ScanElements100000Files)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_ScanOppositions10000Files(benchmark::State& state) {
  static const ElementDirectory directory(10000);
  const qv::InitDataType settings = Settings(directory.path());
  NoProgress progress;
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    const qv::ScanTable table = qv::ScanOpposition(Request(), settings, progress, threads);
    benchmark::DoNotOptimize(table.text.data());
  }
  state.counters["threads"] = threads != 0 ? threads : std::thread::hardware_concurrency();
}
BENCHMARK(BM_ScanOppositions10000Files)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

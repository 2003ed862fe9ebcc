// Budget of the case-insensitive lookup: 10,000 lookups of names whose case differs from the
// files' in a directory of 100,000 element files, below 1 s in all (the scans look up every
// file of such a directory). For comparison, the same number of lookups of the exact names.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/host/paths.h"

namespace {

constexpr int kFiles = 100000;
constexpr int kLookups = 10000;

// A directory of kFiles empty element files named in upper case, made once and removed when
// the program ends.
class ElementDirectory {
 public:
  ElementDirectory() {
    path_ = std::filesystem::temp_directory_path() /
            ("quelvara-bench-elements-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
    for (int n = 0; n < kFiles; ++n) {
      const int fd = ::open((path_ / FileName(n, true)).c_str(), O_CREAT | O_WRONLY, 0644);
      if (fd >= 0) ::close(fd);
    }
  }
  ~ElementDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  static std::string FileName(int n, bool upper) {
    char name[32];
    std::snprintf(name, sizeof name, upper ? "A%07d.ELM" : "a%07d.elm", n);
    return name;
  }
  std::string Path(int n, bool upper) const { return (path_ / FileName(n, upper)).string(); }

 private:
  std::filesystem::path path_;
};

const ElementDirectory& Directory() {
  static ElementDirectory directory;
  return directory;
}

void Lookups(benchmark::State& state, bool upper) {
  const ElementDirectory& directory = Directory();
  int found = 0;
  for (auto _ : state) {
    for (int n = 0; n < kLookups; ++n) {
      // Spread over the directory, so that no lookup repeats within a pass.
      found += qv::FindIgnoringCase(directory.Path((n * 7919) % kFiles, upper)).has_value();
    }
  }
  if (found != kLookups * static_cast<int>(state.iterations())) {
    state.SkipWithError("a file was not found");
  }
}

void BM_10000CaseMismatchedLookupsIn100000Files(benchmark::State& state) {
  Lookups(state, false);
}
BENCHMARK(BM_10000CaseMismatchedLookupsIn100000Files)->Unit(benchmark::kMillisecond);

void BM_10000ExactLookupsIn100000Files(benchmark::State& state) { Lookups(state, true); }
BENCHMARK(BM_10000ExactLookupsIn100000Files)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

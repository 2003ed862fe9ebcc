// The orbit store at the size of today's MPCORB.DAT: 1.5 million minor planets (main belt,
// NEOs, Trojans, TNOs) and 1,000 comets. Budgets: the import of 1.5 million lines under 30 s;
// the list of known objects for one frame under 1 s with the store loaded (the night's coarse
// places and the frame), 0.3 s for each further frame of the same night.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ephem/constants.h"
#include "ephem/orbits/field_objects.h"
#include "ephem/orbits/orbit_import.h"
#include "orbit_samples.h"

namespace {

constexpr std::size_t kMinorPlanets = 1500000;
constexpr std::size_t kComets = 1000;
constexpr double kNightJd = 2461040.8;

struct Files {
  std::string dir = (std::filesystem::temp_directory_path() / "quelvara-orbit-bench/").string();
  Files() {
    std::filesystem::create_directories(dir);
    std::ofstream mpcorb(dir + "MPCORB.DAT");
    for (const std::string& line : qv::samples::GenerateMinorPlanetLines(kMinorPlanets, 35)) {
      mpcorb << line << "\n";
    }
    std::ofstream comets(dir + "CometEls.txt");
    for (const std::string& line : qv::samples::GenerateCometLines(kComets, 36)) {
      comets << line << "\n";
    }
  }
  ~Files() { std::filesystem::remove_all(dir); }
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

const qv::orbits::OrbitStore& TheStore() {
  static const qv::orbits::OrbitStore store = [] {
    const Files& files = TheFiles();
    qv::orbits::ImportOrbitFiles(files.dir + "MPCORB.DAT", files.dir + "CometEls.txt",
                                 files.dir + "ORBITS.QVO", nullptr);
    std::string error;
    return *qv::orbits::OrbitStore::Open(files.dir + "ORBITS.QVO", error);
  }();
  return store;
}

qv::orbits::FieldRequest Frame(double jd, double raDeg) {
  qv::orbits::FieldRequest request;
  request.centreRa = raDeg * qv::kDegToRad;
  request.centreDec = -20.0 * qv::kDegToRad;
  request.radius = 0.4 * qv::kDegToRad;
  request.jd = jd;
  request.magnitudeLimit = 20.0;
  return request;
}

void BM_ImportMpcorb(benchmark::State& state) {
  const Files& files = TheFiles();
  for (auto _ : state) {
    const qv::orbits::OrbitImportOutcome outcome = qv::orbits::ImportOrbitFiles(
        files.dir + "MPCORB.DAT", files.dir + "CometEls.txt", files.dir + "IMPORT.QVO", nullptr);
    if (!outcome.ok) state.SkipWithError(outcome.error.c_str());
  }
}
BENCHMARK(BM_ImportMpcorb)->Unit(benchmark::kSecond)->Iterations(1);

// The first frame of a night: the night's places of every object, then the frame.
void BM_FirstFrameOfTheNight(benchmark::State& state) {
  const qv::orbits::OrbitStore& store = TheStore();
  double jd = kNightJd;
  for (auto _ : state) {
    const qv::orbits::NightPlaces night(store, jd);
    benchmark::DoNotOptimize(qv::orbits::KnownObjectsInField(store, night, Frame(jd, 100.0)));
    jd += 1.0;
  }
}
BENCHMARK(BM_FirstFrameOfTheNight)->Unit(benchmark::kMillisecond);

// A further frame of the same night, elsewhere on the sky.
void BM_FurtherFrameOfTheNight(benchmark::State& state) {
  const qv::orbits::OrbitStore& store = TheStore();
  const qv::orbits::NightPlaces night(store, kNightJd);
  double ra = 10.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        qv::orbits::KnownObjectsInField(store, night, Frame(kNightJd + 0.1, ra)));
    ra = ra > 350.0 ? 10.0 : ra + 17.0;
  }
}
BENCHMARK(BM_FurtherFrameOfTheNight)->Unit(benchmark::kMillisecond);

}  // namespace

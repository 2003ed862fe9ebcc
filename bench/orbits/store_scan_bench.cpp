// The element scan and the opposition scan over an orbit store at the size of today's
// MPCORB.DAT (1.5 million minor planets of every population and 1,000 comets), on every core
// of the machine, at several magnitude limits: what cuts leave for the full places decides
// how long a scan takes. The argument is the magnitude limit; the altitude limit is 20
// degrees for the element scan, 10 for the opposition scan. Counter "lines": lines listed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "ephem/orbits/orbit_lines.h"
#include "ephem/orbits/store_scan.h"
#include "orbit_samples.h"

namespace {

constexpr std::size_t kMinorPlanets = 1500000;
constexpr std::size_t kComets = 1000;

class NoProgress final : public qv::ScanProgress {
 public:
  void File(int, int) override {}
  void CannotOpen(const std::string&) override {}
  bool StopRequested() override { return false; }
};

const qv::orbits::OrbitStore& TheStore() {
  static const qv::orbits::OrbitStore store = [] {
    std::vector<qv::orbits::CatalogueOrbit> orbits;
    orbits.reserve(kMinorPlanets + kComets);
    for (const std::string& line : qv::samples::GenerateMinorPlanetLines(kMinorPlanets, 35)) {
      orbits.push_back(qv::orbits::DecodeMinorPlanetLine(line).orbit);
    }
    for (const std::string& line : qv::samples::GenerateCometLines(kComets, 36)) {
      orbits.push_back(qv::orbits::DecodeCometLine(line).orbit);
    }
    return qv::orbits::OrbitStore::FromOrbits(orbits);
  }();
  return store;
}

qv::InitDataType Site() {
  qv::InitDataType settings;
  settings.SetDefaults();
  settings.Long = -8.5f;
  settings.Lat = 47.5f;
  settings.DeltaT = 69.2f;
  settings.TrackFreq = 100.0f;
  return settings;
}

void Scan(benchmark::State& state, bool opposition) {
  const qv::orbits::StoreScanObjects objects(TheStore());
  const qv::InitDataType settings = Site();
  qv::ScanRequest request;
  request.jd = qv::JulianDate(2026, 1, 10, 22, 0);
  request.magnitudeLimit = static_cast<float>(state.range(0));
  request.altitudeLimit = static_cast<float>((opposition ? 10.0 : 20.0) * qv::kDegToRad);
  qv::ScanSources sources;
  sources.elementFiles = false;
  sources.objects = &objects;
  std::size_t lines = 0;
  for (auto _ : state) {
    NoProgress progress;
    const qv::ScanTable table = opposition ? qv::ScanOpposition(request, settings, progress, 0, sources)
                                           : qv::ScanElems(request, settings, progress, 0, sources);
    lines = 0;  // the table's lines, its header of about ten included
    for (std::size_t at = 0; (at = table.text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  }
  state.counters["lines"] = static_cast<double>(lines);
}

void BM_ElementScanOfTheStore(benchmark::State& state) { Scan(state, false); }
BENCHMARK(BM_ElementScanOfTheStore)->Arg(14)->Arg(16)->Arg(18)->Arg(20)->Unit(benchmark::kSecond)->Iterations(1);

void BM_OppositionScanOfTheStore(benchmark::State& state) { Scan(state, true); }
BENCHMARK(BM_OppositionScanOfTheStore)->Arg(12)->Arg(14)->Arg(16)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

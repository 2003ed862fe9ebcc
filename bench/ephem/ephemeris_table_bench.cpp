// The ephemeris table at its largest: 999 lines at evening twilight (each line finds the
// twilight of its date, the place, the Moon, the motion and the phase), header and footer
// included. The budget is 200 ms.
#include <benchmark/benchmark.h>

#include "core/settings.h"
#include "element_samples.h"
#include "ephem/ephemeris_table.h"
#include "ephem/orbit_type.h"

namespace {

class NoProgress final : public qv::EphemerisProgress {
 public:
  void Line(int, int, double) override {}
  bool StopRequested() override { return false; }
};

void BM_EveningEphemeris999Lines(benchmark::State& state) {
  qv::InitDataType settings;
  settings.SetDefaults();
  settings.Long = -8.5f;
  settings.Lat = 47.5f;
  settings.DeltaT = 72.0f;
  qv::OrbitType ceres =
      qv::samples::MinorPlanet("Ceres", 2.7675, 0.0785, 10.59, 80.30, 73.60, 200.0, 2460400.5, 0.0f, 0.0f);
  qv::EphemerisRequest request;
  request.mode = qv::evening;
  request.jd = 2460432.5;
  request.step = 1.0;
  request.lines = 999;
  request.variation = state.range(0) != 0;
  NoProgress progress;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qv::EphemerisTable(request, ceres, settings, progress));
  }
}
BENCHMARK(BM_EveningEphemeris999Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

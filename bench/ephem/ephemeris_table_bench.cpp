// The ephemeris table at its largest: 999 lines at evening twilight (each line finds the
// twilight of its date, the place, the Moon, the motion and the phase), header and footer
// included. The budget is 200 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/settings.h"
#include "ephem/constants.h"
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
  qv::OrbitType ceres;
  ceres.Valid = true;
  ceres.Name = "Ceres";
  ceres.e = 0.0785;
  ceres.q = 2.7675 * (1.0 - ceres.e);
  ceres.Tp = 2460400.5 - 200.0 / (0.9856076686 / (2.7675 * std::sqrt(2.7675)));
  ceres.i = 10.59 * qv::C0;
  ceres.o = 80.30 * qv::C0;
  ceres.w = 73.60 * qv::C0;
  ceres.InitVectors();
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

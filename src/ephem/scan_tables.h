// The two scans over the element files of the element directory: the objects above the
// horizon and brighter than a limit at one instant, sorted by altitude, and the next
// oppositions of the minor planets outside the Earth's orbit, sorted by date. Each writes its
// whole table (header, lines, three empty lines).
#pragma once

#include <string>

#include "core/settings.h"
#include "ephem/orbit_type.h"
#include "ephem/scan_run.h"
#include "ephem/sun_table.h"

namespace qv {

struct ScanRequest {
  double jd = 0.0;               // the start (Julian Date, UT)
  float magnitudeLimit = 0.0f;   // listed when the magnitude is at most this
  float altitudeLimit = 0.0f;    // listed when the altitude is at least this (radians)
};

struct ScanTable {
  std::string text;          // empty when out of memory
  int skipped = 0;           // files that could not be opened or held no elements
  bool outOfMemory = false;
};

// The element scan of the files in InitData's element directory (settings.EphemPath and
// EphemExt).
ScanTable ScanElems(const ScanRequest& request, const InitDataType& settings, ScanProgress& progress,
                    unsigned threads = 0);
// The opposition scan of the same files.
ScanTable ScanOpposition(const ScanRequest& request, const InitDataType& settings, ScanProgress& progress,
                         unsigned threads = 0);

// The next opposition after t0 (TT) of elliptic elements with e < 0.99 and a > 1 AU: the
// instant where the geocentric ecliptic longitude of date differs from the Sun's by 180
// degrees, searched in steps of a fiftieth of the synodic period refined tenfold down to
// 0.001 day. Returns whether the last difference of the search is below 0.5 degree (an
// opposition); tBest is the instant found, and zeta, z, theta the precession angles of the
// search's last pass. The elements are referred to J2000.0 on the way. The Sun of the positions
// comes from `sun`.
bool FindOpposition(OrbitType& elements, double t0, const SunTable& sun, double& tBest, double& zeta, double& z,
                    double& theta);

}  // namespace qv

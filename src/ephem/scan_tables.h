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

// What the opposition search found.
struct OppositionSearch {
  bool found = false;         // an opposition lies in the span searched
  double t = 0.0;             // the first one at or after the start (Julian Date, TT)
  double searchedUntil = 0.0; // the end of the span searched (Julian Date, TT)
};

// The first opposition at or after t0 (TT) of elliptic elements with e < 0.99 and a > 1 AU:
// the first instant where the body's geocentric ecliptic longitude (light-time corrected)
// differs from the Sun's by 180 degrees, to 0.001 day. The span searched is two synodic
// periods and two months, at most 50 years: eccentric orbits that cross the Earth's can go
// several synodic periods without one (the Sun-Earth line meets the body inside the Earth's
// orbit then), and an orbit of almost a year comes back to the same place only after
// decades. The steps are as long as the difference of longitudes allows: the body's
// geocentric motion is bounded by its speed and distance, so no opposition is stepped over.
// The elements are referred to J2000.0 on the way. The Sun comes from `sun`.
OppositionSearch FindOpposition(OrbitType& elements, double t0, const SunTable& sun);

}  // namespace qv

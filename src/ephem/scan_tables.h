// The two scans over the element files of the element directory, the objects of the orbit
// store, or both: the objects above the horizon and brighter than a limit at one instant,
// sorted by altitude, and the next oppositions of the minor planets outside the Earth's orbit,
// sorted by date. Each writes its whole table (header, lines, three empty lines).
#pragma once

#include <cstddef>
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

// The instant of an element scan, computed once for all its objects.
struct ElementScanSky {
  double t = 0.0;              // TT
  double siderealTime = 0.0;   // at UT (radians)
  double zeta = 0.0, z = 0.0, theta = 0.0;  // precession J2000.0 -> t
  double sunX = 0.0, sunY = 0.0, sunZ = 0.0; // the Sun from the observer at t (AU, J2000.0)
  SunTable sun{0.0, -1.0};     // the geocentric Sun around t, for the motions
  double moonRa = 0.0, moonDec = 0.0;  // the Moon's place of date at t (radians)
};

// Objects a scan takes besides the element files (the orbit store's: orbits/store_scan.h).
// Asked from several threads at once.
class ScanObjects {
 public:
  virtual ~ScanObjects() = default;
  virtual std::size_t size() const = 0;
  // Object `index` for the element scan at the instant of `sky`: its elements (equinox
  // J2000.0) and the name of its line. False when the object cannot reach the request's
  // limits at that instant, or has no elements a scan takes: it is not searched further.
  virtual bool ForElementScan(std::size_t index, const ElementScanSky& sky, const ScanRequest& request,
                              const InitDataType& settings, OrbitType& elements, std::string& name) const = 0;
  // The same for the opposition scan: false when no opposition of the object can reach the
  // request's limits.
  virtual bool ForOppositionScan(std::size_t index, const ScanRequest& request, const InitDataType& settings,
                                 OrbitType& elements, std::string& name) const = 0;
};

// What a scan looks at: the element files, then the objects, each line in the order of the
// table whatever its source.
struct ScanSources {
  bool elementFiles = true;              // the files of the element directory
  const ScanObjects* objects = nullptr;  // and these, when given
};

// The element scan of the files in InitData's element directory (settings.EphemPath and
// EphemExt) and of the objects of `sources`.
ScanTable ScanElems(const ScanRequest& request, const InitDataType& settings, ScanProgress& progress,
                    unsigned threads = 0, const ScanSources& sources = {});
// The opposition scan of the same files and objects.
ScanTable ScanOpposition(const ScanRequest& request, const InitDataType& settings, ScanProgress& progress,
                         unsigned threads = 0, const ScanSources& sources = {});

// The Sun's place and the Earth's turn at the request's instant, for ScanObjects.
ElementScanSky ElementScanSkyAt(const ScanRequest& request, const InitDataType& settings);

// The name column of a scan's line: `name` padded with blanks to 10 characters; a longer
// name is cut to 10 when `cut` (an element file's name), kept whole otherwise (a designation).
std::string ScanLineName(const std::string& name, bool cut);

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

// The span FindOpposition searches for an orbit of semimajor axis a (AU, above 1): two
// synodic periods and two months, at most 50 years (days).
double OppositionSearchDays(double a);

}  // namespace qv

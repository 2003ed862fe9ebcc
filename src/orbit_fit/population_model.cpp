#include "orbit_fit/population_model.h"

#include <array>

#include "ephem/constants.h"

namespace qv::orbit_fit {

namespace {

// A box of semimajor axis (AU), eccentricity and inclination (degrees) with the share of the
// population it holds (relative numbers; the main belt 1000).
struct Region {
  const char* name;
  double aMin, aMax, eMax, iMax_deg;
  double objects;
};

// Near-Earth objects are told by their perihelion and are not in this list (see below).
constexpr std::array<Region, 5> kRegions = {{
    {"Hungaria", 1.78, 2.06, 0.18, 35.0, 10.0},
    {"main belt", 2.06, 3.30, 0.35, 30.0, 1000.0},
    {"Hilda", 3.70, 4.20, 0.30, 20.0, 3.0},
    {"Jupiter Trojan", 5.05, 5.35, 0.20, 40.0, 10.0},
    {"Centaur", 5.5, 30.0, 0.70, 40.0, 0.5},
}};

// The near-Earth objects: q < 1.3 AU with a below 4.2 AU, over e to 1 and i to 60 degrees.
constexpr double kNeoObjects = 5.0;
constexpr double kNeoAMax = 4.2;
constexpr double kNeoIMax_deg = 60.0;
// Density of the background of other bound orbits (per AU, unit e and degree) up to this
// semimajor axis; beyond it nothing.
constexpr double kBackgroundDensity = 1e-4;
constexpr double kBackgroundAMax = 1000.0;

}  // namespace

double PopulationDensity(const OrbitType& elements) {
  const double e = elements.e;
  if (!(e < 1.0)) return 0.0;
  const double a = elements.q / (1.0 - e);
  const double inclination = elements.i / kDegToRad;
  if (elements.q < kNeoPerihelion && a < kNeoAMax && inclination < kNeoIMax_deg) {
    // The region's volume taken as its box: a 0.5 to 4.2 AU, e 0 to 1, i 0 to 60 degrees.
    return kNeoObjects / ((kNeoAMax - 0.5) * 1.0 * kNeoIMax_deg);
  }
  for (const Region& region : kRegions) {
    if (a >= region.aMin && a < region.aMax && e < region.eMax && inclination < region.iMax_deg) {
      return region.objects / ((region.aMax - region.aMin) * region.eMax * region.iMax_deg);
    }
  }
  return a < kBackgroundAMax ? kBackgroundDensity : 0.0;
}

}  // namespace qv::orbit_fit

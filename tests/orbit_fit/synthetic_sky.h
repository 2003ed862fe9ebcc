// Observations generated from known orbits for the tests of the fit: the places come from the
// program's own ephemeris (OrbitType::TopocentricPos, Kepler's equation and the observer of
// its settings), not from the fit's two-body code, so that a fault of either shows.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "ephem/orbit_type.h"
#include "orbit_fit/observation.h"
#include "orbit_fit/prepared_observation.h"

namespace qv::orbit_fit::test {

// TT - UT of the generated nights (seconds).
inline constexpr double kDeltaT_s = 69.2;
// The noise of the generated places (arcseconds, each coordinate) and the uncertainty they
// are given.
inline constexpr double kNoise_arcsec = 0.3;

enum class OrbitClass { kMainBelt, kHungaria, kHilda, kTrojan, kNeo, kCentaur, kComet };
const char* ClassName(OrbitClass kind);

// A random orbit of the class, ecliptic J2000.0, epoch and perihelion time near `jd`.
OrbitType RandomOrbit(OrbitClass kind, double jd, std::mt19937& random);

// A site of the tests: longitude (degrees, west positive), latitude (degrees), height (m), and
// its code.
struct Site {
  std::string code;
  double longitudeWest_deg, latitude_deg, height_m;
};
inline const Site kHomeSite{"Q01", -11.5, 48.1, 520.0};
inline const Site kOtherSite{"Q02", 110.7, 32.4, 2500.0};

// The observation of `orbit` at `jdUtc` from `site`, with Gaussian noise of kNoise_arcsec
// (none when `random` is null) and the ADES uncertainty kNoise_arcsec.
Observation Observe(OrbitType orbit, double jdUtc, const Site& site, std::mt19937* random, const std::string& name);

// The elongation of the object from the Sun at `jdUtc` seen from the Earth's centre (degrees).
double Elongation(OrbitType orbit, double jdUtc);

// The stations of the two test sites.
Stations TestStations();

// `count` observations evenly over `hours`, starting at `jdUtc`.
std::vector<Observation> Night(const OrbitType& orbit, double jdUtc, int count, double hours, const Site& site,
                               std::mt19937& random, const std::string& name);

}  // namespace qv::orbit_fit::test

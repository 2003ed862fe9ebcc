/*
 * Generates test observations from known orbits. RandomOrbit draws elements within fixed ranges
 * for each class, and Observe takes the topocentric place from OrbitType::TopocentricPos, adding
 * Gaussian noise when a generator is given. Night spreads Observe calls evenly over a span of
 * hours. Elongation and TestStations support the tests' choice of objects and their preparation.
 * Every draw comes from the caller's one mt19937, so for a given seed the results depend on the
 * order of the calls and of the draws inside them.
 */
#include "synthetic_sky.h"

#include <cmath>

#include "ephem/constants.h"
#include "ephem/orbit_position.h"

namespace qv::orbit_fit::test {

namespace {

// A new distribution on each call, drawing from [low, high) with the caller's generator.
double Uniform(std::mt19937& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

}  // namespace

const char* ClassName(OrbitClass kind) {
  switch (kind) {
    case OrbitClass::kMainBelt: return "main belt";
    case OrbitClass::kHungaria: return "Hungaria";
    case OrbitClass::kHilda: return "Hilda";
    case OrbitClass::kTrojan: return "Trojan";
    case OrbitClass::kNeo: return "NEO";
    case OrbitClass::kCentaur: return "Centaur";
    case OrbitClass::kComet: return "comet";
  }
  // Reached only for a value outside the seven enumerators.
  return "?";
}

OrbitType RandomOrbit(OrbitClass kind, double jd, std::mt19937& random) {
  // These defaults are overwritten by every case of the switch.
  double a = 2.7, e = 0.1, i_deg = 5.0;
  switch (kind) {
    case OrbitClass::kMainBelt: a = Uniform(random, 2.2, 3.2); e = Uniform(random, 0.02, 0.25); i_deg = Uniform(random, 0, 18); break;
    case OrbitClass::kHungaria: a = Uniform(random, 1.82, 1.98); e = Uniform(random, 0.02, 0.15); i_deg = Uniform(random, 17, 30); break;
    case OrbitClass::kHilda: a = Uniform(random, 3.8, 4.1); e = Uniform(random, 0.05, 0.25); i_deg = Uniform(random, 0, 15); break;
    case OrbitClass::kTrojan: a = Uniform(random, 5.1, 5.3); e = Uniform(random, 0.02, 0.15); i_deg = Uniform(random, 2, 30); break;
    case OrbitClass::kNeo: a = Uniform(random, 1.0, 2.5); e = Uniform(random, 0.25, 0.6); i_deg = Uniform(random, 0, 25); break;
    case OrbitClass::kCentaur: a = Uniform(random, 8.0, 20.0); e = Uniform(random, 0.1, 0.4); i_deg = Uniform(random, 0, 25); break;
    case OrbitClass::kComet: a = Uniform(random, 6.0, 15.0); e = Uniform(random, 0.75, 0.9); i_deg = Uniform(random, 5, 60); break;
  }
  OrbitType orbit;
  // Perihelion distance q = a(1 - e).
  orbit.q = a * (1.0 - e);
  // A NEO must reach q < 1.3: its eccentricity is raised where the draw left it short.
  if (kind == OrbitClass::kNeo && orbit.q >= 1.25) {
    e = 1.0 - 1.2 / a;
    orbit.q = 1.2;
  }
  orbit.e = e;
  orbit.i = i_deg * kDegToRad;
  orbit.o = Uniform(random, 0, kTwoPi);
  orbit.w = Uniform(random, 0, kTwoPi);
  // Comets are seen near perihelion, the others anywhere on their orbits.
  const double period = 365.25 * a * std::sqrt(a);
  orbit.Tp = kind == OrbitClass::kComet ? jd + Uniform(random, -60, 60) : jd - Uniform(random, 0, period);
  orbit.JDEpoch = jd;
  orbit.T0 = 2000.0f;
  orbit.m0 = 15.0f;
  orbit.kmag = 0.15f;
  orbit.Name = "Truth";
  orbit.InitVectors();
  orbit.Valid = true;
  return orbit;
}

Observation Observe(OrbitType orbit, double jdUtc, const Site& site, std::mt19937* random, const std::string& name) {
  double ra = 0, dec = 0, r = 0, delta = 0;
  float elongation = 0, magnitude = 0;
  // The ephemeris takes TT, so 69.2 s (about 0.0008 day) is added to the UTC time. The west
  // longitude and the latitude are passed in radians.
  orbit.TopocentricPos(jdUtc + kDeltaT_s / kSecondsPerDay, site.longitudeWest_deg * kDegToRad,
                       site.latitude_deg * kDegToRad, site.height_m, kDeltaT_s, ra, dec, r, delta, elongation,
                       magnitude);
  if (random) {
    std::normal_distribution<double> noise(0.0, kNoise_arcsec * kArcsecToRad);
    dec += noise(*random);
    // Dec noise is drawn first, and the RA noise is divided by cos(dec) so that the offset on the
    // sky has the same sigma in both coordinates. Swapping the two draws would change every place
    // for a given seed.
    ra += noise(*random) / std::cos(dec);
  }
  Observation observation;
  observation.provId = name;
  observation.jdUtc = jdUtc;
  // Adding 2π before fmod brings an RA pushed slightly below zero by noise back into [0, 2π).
  observation.ra = std::fmod(ra + kTwoPi, kTwoPi);
  observation.dec = dec;
  observation.station = site.code;
  observation.rmsRA_arcsec = observation.rmsDec_arcsec = kNoise_arcsec;
  observation.catalogue = "Gaia3";
  observation.mag = magnitude;
  return observation;
}

double Elongation(OrbitType orbit, double jdUtc) {
  double ra = 0, dec = 0, r = 0, delta = 0;
  float elongation = 0, magnitude = 0;
  orbit.GeocentricPos(jdUtc + kDeltaT_s / kSecondsPerDay, ra, dec, r, delta, elongation, magnitude);
  // GeocentricPos gives the elongation in radians; dividing by kDegToRad turns it into degrees.
  return elongation / kDegToRad;
}

Stations TestStations() {
  Stations stations;
  for (const Site& site : {kHomeSite, kOtherSite}) {
    // Each of the two sites goes into codes under its own code; the own site of Stations is left
    // unset.
    stations.codes[site.code] = OwnObservatory(site.longitudeWest_deg, site.latitude_deg, site.height_m);
  }
  return stations;
}

std::vector<Observation> Night(const OrbitType& orbit, double jdUtc, int count, double hours, const Site& site,
                               std::mt19937& random, const std::string& name) {
  std::vector<Observation> night;
  for (int k = 0; k < count; ++k) {
    // With count > 1, the first time is jdUtc and the last is jdUtc + hours/24. For example, 4
    // observations over 1 hour fall 20 minutes apart. A count of 1 puts the single observation at
    // jdUtc, and a count of 0 or less gives an empty night.
    const double t = jdUtc + (count > 1 ? hours / 24.0 * k / (count - 1) : 0.0);
    night.push_back(Observe(orbit, t, site, &random, name));
  }
  return night;
}

}  // namespace qv::orbit_fit::test

// Orbital elements to fill element directories with: a fixed set of about thirty objects of
// every kind (main belt, near-Earth objects inside and outside the Earth's orbit, Trojans,
// periodic, near-parabolic, parabolic and hyperbolic comets, elements for the equinox 1950.0)
// and a generator of any number of objects, the same on every run.
#pragma once

#include <string>
#include <vector>

#include "ephem/orbit_type.h"

namespace qv::samples {

// The elements of a minor planet from its semimajor axis (AU), mean anomaly (degrees) at
// the epoch (TT), and the angles (degrees) for the equinox 2000.0.
OrbitType MinorPlanet(const std::string& name, double a, double e, double i, double node, double peri,
                      double meanAnomaly, double epoch, float h, float g);
// The elements of a comet from its perihelion distance (AU) and time (TT).
OrbitType CometElements(const std::string& name, double q, double e, double i, double node, double peri,
                        double tp, float m0, float k);

// The fixed set, for 2024.
std::vector<OrbitType> MixedElements();
// `count` objects drawn from the seed: mostly main-belt minor planets, some near-Earth
// objects and comets.
std::vector<OrbitType> GeneratedElements(int count, unsigned long long seed = 1);

// Writes each object into `directory` as its own file, NAME.ELM from the object's name
// (blanks and slashes made underscores) or, with `numbered`, E0000001.ELM and on.
void WriteElementFiles(const std::string& directory, const std::vector<OrbitType>& objects, bool numbered);

}  // namespace qv::samples

// The population model of the NEO score: how many minor planets there are, per unit of
// semimajor axis, eccentricity and inclination, in the regions of the Solar System, relative
// to the main belt. The numbers follow the counts of the known objects to a limiting
// magnitude near V 21 as a survey sees them (the main belt outnumbers the near-Earth objects
// by about 200 to 1, the Hungarias and the Jupiter Trojans each by about 100 to 1, the Hildas
// by 300 to 1), spread evenly over the region each fills; outside the regions a thin
// background of bound orbits stands for the rare kinds (Mars-crossers, comets of short and
// long period, the outer Solar System). Unbound orbits have none.
#pragma once

#include "ephem/orbit_type.h"

namespace qv::orbit_fit {

// Perihelion distance below which an orbit is a near-Earth object's (AU).
inline constexpr double kNeoPerihelion = 1.3;

// The relative number of objects per AU, unit eccentricity and degree of inclination at the
// orbit `elements` (ecliptic J2000.0); 0 for an unbound orbit.
double PopulationDensity(const OrbitType& elements);

}  // namespace qv::orbit_fit

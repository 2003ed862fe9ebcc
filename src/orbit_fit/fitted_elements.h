// The fitted orbit as the program's elements: perihelion elements at an epoch of 0h TT near
// the middle of the arc (the epochs MPCORB uses), named after the object, with the absolute
// magnitude from the measured magnitudes.
#pragma once

#include <string>
#include <vector>

#include "ephem/orbit_type.h"
#include "orbit_fit/orbit_determination.h"

namespace qv::orbit_fit {

// The slope parameter G taken for a new minor planet.
inline constexpr double kDefaultSlope = 0.15;

// The absolute magnitude H (G = kDefaultSlope) from the magnitudes of the observations used,
// their mean offset from the H, G law at the orbit's distances; NaN when none has a magnitude.
double AbsoluteMagnitude(const OrbitSolution& solution, const std::vector<PreparedObservation>& observations);

// The elements of `solution` for the object `name`, with H (taken as 20 when NaN, so that an
// ephemeris still runs) and G, the source naming the fit.
OrbitType FittedElements(const OrbitSolution& solution, const std::string& name, double h);

}  // namespace qv::orbit_fit

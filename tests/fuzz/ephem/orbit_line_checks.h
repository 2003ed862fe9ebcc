// What every orbit an MPC line gives must satisfy, whatever the bytes: finite elements, a
// perihelion distance above zero, a name no longer than its columns.
#pragma once

#include <cmath>
#include <cstddef>

#include "ephem/orbits/orbit_lines.h"

namespace qv::fuzz {

inline void CheckDecodedOrbit(const orbits::DecodedLine& decoded, std::size_t nameColumns) {
  if (decoded.fault == orbits::LineFault::kNone) {
    const orbits::CatalogueOrbit& orbit = decoded.orbit;
    for (double value : {orbit.epochJd, orbit.perihelionJd, orbit.perihelionAU,
                         orbit.eccentricity, orbit.inclinationDeg, orbit.nodeDeg,
                         orbit.perihelionArgDeg, orbit.slope}) {
      if (!std::isfinite(value)) __builtin_trap();
    }
    if (!(orbit.perihelionAU > 0.0) || orbit.eccentricity < 0.0) __builtin_trap();
    if (orbit.name.size() > nameColumns) __builtin_trap();
  } else if (decoded.fault >= orbits::LineFault::kCount) {
    __builtin_trap();
  }
}

}  // namespace qv::fuzz

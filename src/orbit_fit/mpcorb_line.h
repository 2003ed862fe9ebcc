// The line of an orbit in the form of MPCORB.DAT (fixed columns: packed designation, H, G,
// epoch, mean anomaly, argument of perihelion, node, inclination, e, mean daily motion, a),
// so that the orbit of a new object goes where the MPC's orbits go.
#pragma once

#include <optional>
#include <string>

#include "ephem/orbit_type.h"

namespace qv::orbit_fit {

// The line of the elliptic orbit `elements` (ecliptic J2000.0, with their epoch) for the object
// `name` (a designation, packed into columns 1-7, or the observer's own name of at most seven
// characters), with H and G. `observations` and `arcDays` go to the columns of the fit's
// observations and arc, `rms_arcsec` to its residual. Nothing for an orbit that is not an
// ellipse or a name that does not fit the columns.
std::optional<std::string> MinorPlanetOrbitLine(const OrbitType& elements, const std::string& name, double h, double g,
                                                int observations, double arcDays, double rms_arcsec);

}  // namespace qv::orbit_fit

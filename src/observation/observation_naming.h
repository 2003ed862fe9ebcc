// The name of a measured object when no elements are loaded: the known object of the orbit
// store whose predicted place lies near the measured one, or what the observer types (a
// designation or a temporary one), so that no report goes out with a placeholder.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ephem/orbit_type.h"
#include "ephem/orbits/orbit_lines.h"
#include "observation/observation_reduction.h"
#include "observation/observation_setup.h"
#include "reduction/measure_info.h"
#include "reduction/objects_info.h"

namespace qv {

// The stored orbit of the known object nearest a place (J2000.0 radians) at the instant jd
// (TT), within the naming distance; nothing when none is that near.
using NearestKnownOrbit =
    std::function<std::optional<orbits::CatalogueOrbit>(double ra, double dec, double jd)>;

// The Julian Date (TT) of the mid-exposure of the image the setup describes.
double MidExposureJd(const ObservationSetup& setup);

// When no elements are loaded and `nearest` finds a known object at the place (hours,
// degrees) measured on the image of `setup`: its elements go into `knownElements`, `setup`
// takes them and the designation. Returns whether it was named.
bool TakeKnownObjectAt(double ra_hours, double de_deg, ObservationSetup& setup, const NearestKnownOrbit& nearest,
                       OrbitType& knownElements);

// NearestKnownOrbit from the program's orbit store at `storePath`, within the default naming
// distance of 30".
NearestKnownOrbit NearestInOrbitStore(const std::string& storePath);

// Whether the reports could only name the object by a placeholder: no designation, no
// temporary designation, no short name of loaded elements.
bool NeedsDesignation(const ObservationSetup& setup);

// Reads what the observer typed for an object without elements: a designation ("2024 AB1",
// "C/2025 A1", "433") into setup.designation, or a temporary designation ("QV0001") into
// setup.temporaryDesignation. False, changing nothing, when it is neither.
bool TakeTypedDesignation(const std::string& typed, ObservationSetup& setup);

}  // namespace qv

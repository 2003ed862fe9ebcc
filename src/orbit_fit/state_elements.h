// Heliocentric states and orbital elements: the fit works on the position and velocity at an
// epoch, the program's element file and MPCORB on perihelion elements referred to the ecliptic
// and equinox J2000.0.
#pragma once

#include "ephem/orbit_type.h"
#include "orbit_fit/vector3.h"

namespace qv::orbit_fit {

// The perihelion elements of `state` at `epochJd` (TT): q, e, i, w, o (ecliptic J2000.0),
// Tp, JDEpoch = epochJd and T0 = 2000, with the vector constants set; Valid when the orbit is
// one a position can be computed from. An orbit without an inclination takes its node at the
// equinox, a circle its perihelion at the node.
// Source: the vectors of angular momentum and eccentricity (Danby, Fundamentals of Celestial
//   Mechanics, ch. 6.5); Barker's equation near e = 1.
OrbitType StateToElements(const State& state, double epochJd);

// The heliocentric state of `elements` at `jd` (TT), equator and equinox J2000.0. Elements of
// another equinox are referred to J2000.0 first (in a copy).
State ElementsToState(const OrbitType& elements, double jd);

// Turns ecliptic J2000.0 coordinates into equatorial ones and back (obliquity of J2000.0, as
// the element file's vector constants use it).
Vector3 EclipticToEquatorial(const Vector3& v);
Vector3 EquatorialToEcliptic(const Vector3& v);

}  // namespace qv::orbit_fit

// The quick two-body places of stored orbits that the searches over the whole store cut with
// (the known objects in a field, the scans): no light time, no observer, and a lower bound of
// the magnitude, so that only the few objects that may qualify get the program's full place.
#pragma once

#include "ephem/orbits/orbit_store.h"

namespace qv::orbits {

struct SpaceVector {
  double x = 0.0, y = 0.0, z = 0.0;
};

double Length(const SpaceVector& v);

// Heliocentric place and velocity of a stored orbit at jd.
// Given: record: the stored orbit; sinEps, cosEps: sine and cosine of the obliquity of
//        J2000.0; jd: Julian Date (TT).
// Returned: place (AU) and velocity (AU per day), equator and equinox J2000.0; false for
//           elements no place comes from (q or e out of range, a NaN).
// Notes: two-body from the perihelion time; Kepler's equation by Newton's method, parabolic
//        and hyperbolic orbits by the program's ParabolaEqu.
bool CoarseHeliocentric(const StoredOrbit& record, double sinEps, double cosEps, double jd,
                        SpaceVector& place, SpaceVector& velocity);

// The brightest a stored object can be at the distances r from the Sun and delta from the
// observer (AU): the magnitude laws without their phase term, which only makes an object
// fainter. +inf when the absolute magnitude is unknown.
float BrightestBound(const StoredOrbit& record, double r, double delta);

}  // namespace qv::orbits

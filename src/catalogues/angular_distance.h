// Angular distance between two positions on the sky.
#pragma once

namespace qv {

// Given: ra1, ra2 right ascensions (hours); de1, de2 declinations (degrees).
// Returned: the angular distance (radians, 0 to pi).
// Notes: from the cosine formula; a cosine at or beyond +-1 (rounding near 0 and pi)
// gives exactly 0 or pi.
double AngularDistance(double ra1, double de1, double ra2, double de2);

}  // namespace qv

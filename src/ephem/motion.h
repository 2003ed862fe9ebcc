// Apparent motion of a body on the sky and its direction, for the ephemeris and scan tables
// and the tracking time computed from them.
#pragma once

#include "ephem/orbit_type.h"
#include "ephem/sun_table.h"

namespace qv {

// Angle and direction from one place to another.
// Given: ra1, dec1, the earlier place; ra2, dec2, the later place (radians, same equinox).
// Returned: angle, the arc between them (radians, 0..pi); positionAngle, the direction of
//   the later place seen from the earlier one (radians, 0..2 pi, from north through east).
// Notes: two places that agree give an angle of 0 and a position angle of 0.
void MotionBetween(double ra1, double dec1, double ra2, double dec2, double& angle,
                   double& positionAngle);

// Geocentric apparent motion of a body from its orbit.
// Given: jd, Julian Date (TT); zeta, z, theta, the precession angles from J2000.0 to the
//   date (radians, from PraecessKonst); elements, a copy of the body's elements (the
//   equinox conversion GeocentricPos may make stays in the copy).
// Returned: motion, the arc covered in the hour centred on jd (radians per hour);
//   positionAngle, its direction on the sky of date (radians, 0..2 pi).
// Returns: false, with motion and position angle 0, for elements that give no orbit.
// Notes: a body that does not move within the precision of the arithmetic gets a motion of
//   exactly 0; callers that divide by the motion must test for it.
bool Motion(double jd, double zeta, double z, double theta, OrbitType elements, double& motion,
            double& positionAngle);
// The same with the Sun taken from `sun`, for a scan that asks for the same instants for
// every body.
bool Motion(double jd, double zeta, double z, double theta, OrbitType elements,
            const SunTable& sun, double& motion, double& positionAngle);

}  // namespace qv

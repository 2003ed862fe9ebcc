// Angles between a body and the Sun: the direction of a comet's tail and the phase angle of
// a minor planet, for the ephemeris table.
#pragma once

namespace qv {

// Position angle of the anti-solar direction at a body, the direction of a comet's tail.
// Given: jd, Julian Date (TT); ra, dec, the body's place of date (radians).
// Returns: the position angle (radians, 0..2 pi, from north through east): the position
//   angle of the Sun seen from the body, turned by half a turn.
// Notes: from the low-precision Sun (MiniSun) and the geocentric directions alone.
double PATail(double jd, double ra, double dec);

// Phase angle of a body (Sun-body-observer angle).
// Given: jd, Julian Date (TT); r, the body's distance from the Sun; delta, from the
//   observer (AU).
// Returns: the phase angle (radians, 0..pi); 0 when r or delta is not above 0, where the
//   triangle has no angle.
// Notes: the Earth-Sun distance comes from the accurate Sun (XYZSun).
double PhaseAngle(double jd, double r, double delta);

}  // namespace qv

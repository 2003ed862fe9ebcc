// The orbit equations: position in the orbit plane of a body at a given instant, for elliptic
// orbits (Kepler's equation) and for parabolic and near-parabolic orbits on either side of
// e = 1. A solver that does not converge ends the program through EndProgram, with the
// message the user is shown.
#pragma once

namespace qv {

// Message with which the program ends when Kepler's equation does not converge.
inline constexpr const char* kKeplerFailureMessage = "Can't solve Keplers equation !";
// Message with which the program ends when the near-parabolic series does not converge.
inline constexpr const char* kParabolaFailureMessage = "Can't solve parabolic equation !";

// Solves Kepler's equation E - e sin E = M by Newton's method from E = M.
// Given: meanAnomaly M (radians, any size); a, semimajor axis (AU, > 0); e, eccentricity
//   (0 <= e < 1).
// Returned: trueAnomaly (radians, in (-pi, pi]); r, heliocentric distance (AU).
// Notes: M is first brought into [-pi, pi]: the anomalies are periodic, and for a large M
//   the Newton step would stay at the rounding level of M, which can exceed the tolerance.
//   A step that would leave the interval known to hold the root is replaced by halving that
//   interval, so the solution converges for every e below 1. Stops when a step is below
//   1e-13 radian; after 2000 steps (only a NaN gets there) it ends the program with
//   kKeplerFailureMessage.
// Source: Meeus, Astronomical Algorithms, ch. 30 (Newton's method, eq. 30.7).
void KeplerEqu(double meanAnomaly, double a, double e, double& trueAnomaly, double& r);

// Position in a parabolic or near-parabolic orbit (e about 1, either side).
// Given: q, perihelion distance (AU, > 0); e, eccentricity (>= 0); t, the instant, and tp,
//   the time of perihelion passage (Julian Dates, the same time scale).
// Returned: trueAnomaly (radians, in [0, 2 pi)); r, heliocentric distance (AU).
// Notes: Landgraf's series converges near perihelion for every e near 1; far from perihelion
//   on an orbit clearly away from e = 1 (an interstellar comet with e = 1.2 a month after
//   perihelion, a long-period comet near aphelion) it does not. When it needs more than 50
//   series terms or 50 passes, or a term exceeds 2000, the position comes from Kepler's
//   equation of the ellipse (solved as in KeplerEqu, inside a bracket of the root) or of the
//   hyperbola instead, so that valid elements never end the program. Only a NaN does: the program ends with kParabolaFailureMessage. The tolerance
//   1e-13 on s = tan(nu/2) is absolute up to |s| = 1 and relative beyond, where a fixed
//   tolerance would lie below the spacing of doubles.
// Source: W. Landgraf's series for near-parabolic orbits (as in Meeus, Astronomical
//   Algorithms, ch. 35, with the starting value of the parabolic case, ch. 34); the
//   hyperbolic Kepler equation e sinh H - H = M (Meeus, ch. 35, remark).
void ParabolaEqu(double q, double e, double t, double tp, double& trueAnomaly, double& r);

}  // namespace qv

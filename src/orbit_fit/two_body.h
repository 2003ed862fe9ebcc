// Two-body motion around the Sun in universal variables, valid alike for ellipses, parabolas
// and hyperbolas, so that every trial orbit of a ranging or a fit can be carried in time.
#pragma once

#include "orbit_fit/vector3.h"

namespace qv::orbit_fit {

// Gravitational parameter of the Sun, k^2 (AU^3/day^2), with the Gaussian constant.
double SunGravitationalParameter();

// Carries `state` over `dt` (days, either sign).
// Returns: whether Kepler's equation in the universal anomaly converged; `result` holds the
//   state at the later time only then. It fails only for NaNs and for states so far from
//   bound (a speed of thousands of AU a day) that no trial orbit has them.
// Source: the universal formulation with Stumpff's functions (Danby, Fundamentals of
//   Celestial Mechanics, 2nd ed., ch. 6.9), solved by the Laguerre-Conway iteration, which
//   converges from any start (Conway 1986, Celest. Mech. 39, 199).
bool Propagate(const State& state, double dt, State& result);

}  // namespace qv::orbit_fit

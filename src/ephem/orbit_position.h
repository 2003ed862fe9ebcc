// Positions from orbital elements: the methods Position, TopocentricPos and GeocentricPos of
// OrbitType (declared in orbit_type.h) and the magnitude laws they use.
#pragma once

#include "ephem/orbit_type.h"

namespace qv {

// From this eccentricity on an orbit is solved as near-parabolic instead of by Kepler's
// equation.
inline constexpr double kNearParabolicEccentricity = 0.98;
// kGauss in degrees per day: the mean motion is this / (a sqrt(a)) for a in AU.
inline constexpr double kGaussDegreesPerDay = 0.9856076686;
// Light time (days per AU).
inline constexpr double kLightTimeDaysPerAU = 0.0057755183;

// Magnitude of a minor planet by the H, G system.
// Given: h, absolute magnitude H; g, slope parameter G; r, distance from the Sun, delta, from
//   the observer, sunDistance, Sun to observer (AU).
// Returns: the magnitude.
// Notes: at a phase angle of 0 the phase term is its limit, 0 (Pwr(0, b) gives 0).
// Source: Bowell et al. 1989, Asteroids II, p. 549 (the two-parameter phase function).
double MinorPlanetMagnitude(double h, double g, double r, double delta, double sunDistance);

// Magnitude of a comet: m0 + 5 log10(delta) + k log10(r).
// Given: m0, absolute magnitude; k, the whole coefficient of log10 r (for example 10);
//   r, delta (AU).
double CometMagnitude(double m0, double k, double r, double delta);

}  // namespace qv

// What a fitted orbit predicts: the place on a later night with its uncertainty ellipse, which
// grows with time as the uncertainty of the orbit spreads along it, and the uncertainties of
// the perihelion elements.
#pragma once

#include <array>

#include "orbit_fit/orbit_determination.h"

namespace qv::orbit_fit {

struct PredictedPosition {
  double jdTT = 0.0;
  double ra = 0.0, dec = 0.0;      // the orbit's place (radians)
  double distance = 0.0;           // from the observer (AU)
  double sunDistance = 0.0;        // from the Sun (AU)
  // The 3-sigma uncertainty ellipse: semi-axes (arcseconds) and the position angle of the
  // major axis (degrees from north through east).
  double majorAxis_arcsec = 0.0, minorAxis_arcsec = 0.0, positionAngle_deg = 0.0;
  // The 2 x 2 covariance of the place (arcseconds^2: RA times cos dec, Dec), for tests and
  // for the ellipse.
  double covRaRa = 0.0, covRaDec = 0.0, covDecDec = 0.0;
};

// The place of `solution` at `jdTT` seen from `observer` (heliocentric, AU). The uncertainty
// comes from the covariance of a least squares fit carried linearly to the time, or from the
// spread of the places of the plausible orbits of a ranging (each weighted by its likelihood).
bool Predict(const OrbitSolution& solution, const Vector3& observer, double jdTT, PredictedPosition& position);

// The 3-sigma range of one perihelion element of a least squares fit: the union, along the
// line of variations, of each point's value plus and minus three of its sigmas.
struct ElementRange {
  double value = 0.0, low = 0.0, high = 0.0;
};

// The ranges of q (AU), e, i, node, argument of perihelion (radians) and Tp (days). Angles may
// run below 0 or beyond 2 pi.
std::array<ElementRange, 6> ElementRanges(const OrbitSolution& solution);

// The same for the six numbers the least squares fit: the heliocentric position (AU) and
// velocity (AU/day) at the epoch, equator J2000.0. Near-circular orbits leave the perihelion's
// place and time undetermined whatever the observations; the state never is.
std::array<ElementRange, 6> StateRanges(const OrbitSolution& solution);

}  // namespace qv::orbit_fit

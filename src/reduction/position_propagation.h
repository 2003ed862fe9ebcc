// Star positions carried from one epoch to another with the rigorous space-motion model of
// the Hipparcos Catalogue (ESA SP-1200, Vol. 1, Sect. 1.5.5, the epoch transformation):
// uniform motion in a straight line, with the perspective changes of proper motion and
// parallax that it brings.
#pragma once

#include <array>

namespace qv {

// A vector in equatorial rectangular coordinates.
using Real3 = std::array<double, 3>;

// A star's position and motion: right ascension (degrees), declination (degrees), parallax
// (mas), proper motion in right ascension times cos(declination) (mas/yr), proper motion in
// declination (mas/yr), radial proper motion (mas/yr).
using Real6 = std::array<double, 6>;

double Scalar(const Real3& u, const Real3& v);

// Parameters a at epoch t of a star with parameters a0 at epoch t0 (epochs in Julian years).
// The right ascension comes back in [0, 360) degrees; a star at a celestial pole gets the
// direction of 0 h as its direction of increasing right ascension.
Real6 PosProp(double t0, const Real6& a0, double t);

// The same with the units of the catalogues, in place. Given and returned: Ra (hours), De
// (degrees), Par (arcseconds), pmRa (seconds of time per year, not times cos De), pmDe
// (arcseconds per year), rV (radial proper motion, arcseconds per year); at epoch t0 on
// entry, at t on return.
void PosEpoch(double t0, double t, double& Ra, double& De, float& Par, float& pmRa,
              float& pmDe, float& rV);

}  // namespace qv

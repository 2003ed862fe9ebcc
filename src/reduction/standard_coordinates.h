// Gnomonic (tangent-plane) projection between the sky and the standard coordinates of a
// plate: X grows towards the west (decreasing right ascension), Y towards the north; both
// are dimensionless (radians at the tangent point).
#pragma once

namespace qv {

// Standard coordinates of a position.
// Given: Ra0 (hours), De0 (degrees) tangent point; Ra (hours), De (degrees) the position.
// Returned: x, y standard coordinates.
// Notes: the position must lie less than 90 degrees from the tangent point.
void StdCoordin(double Ra0, double De0, double Ra, double De, double& x, double& y);

// Position of a point given by its standard coordinates (the inverse of StdCoordin).
// Given: Ra0 (hours), De0 (degrees) tangent point; x, y standard coordinates.
// Returned: Ra in [0, 24) hours, De (degrees).
// Notes: the hour angle from the tangent point is taken with the two-argument arc tangent,
// so a point beyond the celestial pole (cos De0 - sin De0 * y < 0, which a field within a
// few tenths of a degree of the pole reaches) lands on its own side of the pole.
void RaDecl(double Ra0, double De0, double x, double y, double& Ra, double& De);

}  // namespace qv

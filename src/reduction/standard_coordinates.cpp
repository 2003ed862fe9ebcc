#include "reduction/standard_coordinates.h"

#include <cmath>

#include "reduction/angle_units.h"

namespace qv {

void StdCoordin(double Ra0, double De0, double Ra, double De, double& x, double& y) {
  const double dA = (Ra - Ra0) * kHoursToRad;
  const double de0 = De0 * kDegToRad;
  const double de = De * kDegToRad;
  // Cosine of the angular distance from the tangent point.
  const double c = std::cos(de0) * std::cos(de) * std::cos(dA) + std::sin(de0) * std::sin(de);
  x = -(std::cos(de) * std::sin(dA)) / c;
  y = -(std::sin(de0) * std::cos(de) * std::cos(dA) - std::cos(de0) * std::sin(de)) / c;
}

void RaDecl(double Ra0, double De0, double x, double y, double& Ra, double& De) {
  const double de0 = De0 * kDegToRad;
  // (-x, toward, up) is the direction of the point in the frame of the tangent point's
  // meridian (not normalised): toward the pole-facing horizon and up along the axis.
  const double toward = std::cos(de0) - std::sin(de0) * y;
  const double up = std::sin(de0) + std::cos(de0) * y;
  const double dA_hours = std::atan2(-x, toward) / kHoursToRad;
  De = std::atan2(up, std::hypot(x, toward)) / kDegToRad;

  // Added in hours so that the tangent point itself comes back bit for bit.
  Ra = Ra0 + dA_hours;
  while (Ra < 0.0) Ra += 24.0;
  while (Ra >= 24.0) Ra -= 24.0;
}

}  // namespace qv

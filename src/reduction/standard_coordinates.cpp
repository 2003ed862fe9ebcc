#include "reduction/standard_coordinates.h"

#include <cmath>

#include "core/angle_units.h"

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
  // The point's direction in equatorial axes turned to the tangent point's hour circle:
  // (meridian, -x, polar) is a positive multiple of (cos De cos dA, cos De sin dA, sin De). A negative meridian part means the point lies beyond the pole, so dA needs the
  // two-argument arc tangent; the declination from the arc tangent stays exact near the pole,
  // where an arc sine loses digits.
  const double meridian = std::cos(de0) - std::sin(de0) * y;
  const double polar = std::sin(de0) + std::cos(de0) * y;
  const double dA_hours = std::atan2(-x, meridian) / kHoursToRad;
  De = std::atan2(polar, std::hypot(x, meridian)) / kDegToRad;

  // Added in hours so that the tangent point itself comes back bit for bit.
  Ra = Ra0 + dA_hours;
  while (Ra < 0.0) Ra += 24.0;
  while (Ra >= 24.0) Ra -= 24.0;
}

}  // namespace qv

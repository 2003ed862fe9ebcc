/*
 * Finds the angle between two sky positions by the spherical cosine formula. pi/2 - atan(c /
 * sqrt(1 - c^2)) equals acos(c), and the two clamps keep the square root's argument positive.
 */
#include "catalogues/angular_distance.h"

#include <cmath>
#include <numbers>

#include "core/angle_units.h"

namespace qv {

double AngularDistance(double ra1, double de1, double ra2, double de2) {
  const double a1 = ra1 * kHoursToRad, a2 = ra2 * kHoursToRad;
  const double d1 = de1 * kDegToRad, d2 = de2 * kDegToRad;
  const double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(a2 - a1);
  if (c >= 1.0) return 0.0;
  if (c <= -1.0) return std::numbers::pi;
  return std::numbers::pi / 2.0 - std::atan(c / std::sqrt(1.0 - c * c));
}

}  // namespace qv

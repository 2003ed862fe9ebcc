#include "astrometry/sky_vector.h"

#include <cmath>

#include "core/angle_units.h"

namespace qv {

SkyVector SkyVectorOf(double ra, double de) {
  const double a = ra * kHoursToRad;
  const double d = de * kDegToRad;
  return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}

void RaDeOf(const SkyVector& v, double& ra, double& de) {
  ra = std::atan2(v.y, v.x) / kHoursToRad;
  if (ra < 0.0) ra += 24.0;
  if (ra >= 24.0) ra -= 24.0;
  de = std::atan2(v.z, std::hypot(v.x, v.y)) / kDegToRad;
}

double Dot(const SkyVector& a, const SkyVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

TangentPlane::TangentPlane(const SkyVector& centre) {
  const double length = std::sqrt(Dot(centre, centre));
  centre_ = {centre.x / length, centre.y / length, centre.z / length};
  // East is the direction of growing right ascension; at the pole itself any direction at
  // right angles to the axis serves, and the one of 0 h is taken.
  const double equatorial = std::hypot(centre_.x, centre_.y);
  if (equatorial > 1e-15) {
    east_ = {-centre_.y / equatorial, centre_.x / equatorial, 0.0};
  } else {
    east_ = {0.0, 1.0, 0.0};
  }
  // North = centre x east.
  north_ = {centre_.y * east_.z - centre_.z * east_.y, centre_.z * east_.x - centre_.x * east_.z,
            centre_.x * east_.y - centre_.y * east_.x};
}

bool TangentPlane::Project(const SkyVector& s, double& X, double& Y) const {
  const double c = Dot(s, centre_);
  if (!(c > 0.0)) return false;
  X = -Dot(s, east_) / c;
  Y = Dot(s, north_) / c;
  return true;
}

SkyVector TangentPlane::Direction(double X, double Y) const {
  SkyVector v{centre_.x - X * east_.x + Y * north_.x, centre_.y - X * east_.y + Y * north_.y,
              centre_.z - X * east_.z + Y * north_.z};
  const double length = std::sqrt(Dot(v, v));
  return {v.x / length, v.y / length, v.z / length};
}

}  // namespace qv

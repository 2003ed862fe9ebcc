// A synthetic plate for the reduction tests: sky positions of stars turned into pixel
// positions through a known tangent-plane projection and a linear plate (scale, rotation,
// a small skew and unequal pixel sizes). The projection is written here with vectors,
// independently of the program's own StdCoordin and RaDecl.
#pragma once

#include <cmath>

#include "core/angle_units.h"

namespace qv::test {

struct UnitVector {
  double x, y, z;
};

inline UnitVector FromRaDe(double ra_hours, double de_deg) {
  const double a = ra_hours * 15.0 * kDegToRad;
  const double d = de_deg * kDegToRad;
  return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}

inline double Dot(const UnitVector& u, const UnitVector& v) {
  return u.x * v.x + u.y * v.y + u.z * v.z;
}

// Angle between two positions (arcseconds).
inline double SeparationArcsec(double ra1_hours, double de1_deg, double ra2_hours,
                               double de2_deg) {
  const UnitVector u = FromRaDe(ra1_hours, de1_deg);
  const UnitVector v = FromRaDe(ra2_hours, de2_deg);
  const double cx = u.y * v.z - u.z * v.y;
  const double cy = u.z * v.x - u.x * v.z;
  const double cz = u.x * v.y - u.y * v.x;
  return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), Dot(u, v)) / kDegToRad * 3600.0;
}

class SyntheticPlate {
 public:
  // Tangent point (hours, degrees); scale (arcseconds per pixel); rotation of the frame
  // against north (degrees); skew (dimensionless); the tangent point lies at pixel
  // (cx, cy). X of the standard coordinates grows west, Y north; x grows right, y down.
  SyntheticPlate(double ra0_hours, double de0_deg, double scale_arcsec, double rotation_deg,
                 double skew, double cx, double cy)
      : ra0_(ra0_hours), de0_(de0_deg), cx_(cx), cy_(cy) {
    const double s = scale_arcsec / 3600.0 * kDegToRad;
    const double sy = 1.003 * s;  // pixels slightly taller than wide
    const double c = std::cos(rotation_deg * kDegToRad);
    const double n = std::sin(rotation_deg * kDegToRad);
    // [X, Y] = rotation * [[1, skew], [0, 1]] * [s u, -sy v], u = x - cx, v = y - cy.
    a_ = c * s;
    b_ = -(c * skew * sy) + n * sy;
    e_ = n * s;
    f_ = -(n * skew * sy) - c * sy;
  }

  double ra0() const { return ra0_; }
  double de0() const { return de0_; }
  // Standard coordinates of pixel (x, y): X = a*x + b*y + d, Y = e*x + f*y + h.
  double a() const { return a_; }
  double b() const { return b_; }
  double e() const { return e_; }
  double f() const { return f_; }
  double d() const { return -(a_ * cx_ + b_ * cy_); }
  double h() const { return -(e_ * cx_ + f_ * cy_); }

  void SkyFromPixel(double x, double y, double& ra_hours, double& de_deg) const {
    const double X = a_ * (x - cx_) + b_ * (y - cy_);
    const double Y = e_ * (x - cx_) + f_ * (y - cy_);
    UnitVector t, east, north;
    Frame(t, east, north);
    // X grows west, so the point lies at t - X east + Y north before normalising.
    const double px = t.x - X * east.x + Y * north.x;
    const double py = t.y - X * east.y + Y * north.y;
    const double pz = t.z - X * east.z + Y * north.z;
    ra_hours = std::atan2(py, px) / kDegToRad / 15.0;
    if (ra_hours < 0.0) ra_hours += 24.0;
    de_deg = std::atan2(pz, std::hypot(px, py)) / kDegToRad;
  }

  void PixelFromSky(double ra_hours, double de_deg, double& x, double& y) const {
    UnitVector t, east, north;
    Frame(t, east, north);
    const UnitVector s = FromRaDe(ra_hours, de_deg);
    const double X = -Dot(s, east) / Dot(s, t);
    const double Y = Dot(s, north) / Dot(s, t);
    const double det = a_ * f_ - b_ * e_;
    x = cx_ + (f_ * X - b_ * Y) / det;
    y = cy_ + (-e_ * X + a_ * Y) / det;
  }

 private:
  void Frame(UnitVector& t, UnitVector& east, UnitVector& north) const {
    const double a0 = ra0_ * 15.0 * kDegToRad;
    const double d0 = de0_ * kDegToRad;
    t = FromRaDe(ra0_, de0_);
    east = {-std::sin(a0), std::cos(a0), 0.0};
    north = {-std::sin(d0) * std::cos(a0), -std::sin(d0) * std::sin(a0), std::cos(d0)};
  }

  double ra0_, de0_, cx_, cy_;
  double a_ = 0, b_ = 0, e_ = 0, f_ = 0;
};

}  // namespace qv::test

// A vector of three doubles with the few operations the orbit computations need.
#pragma once

#include <cmath>

namespace qv::orbit_fit {

struct Vector3 {
  double x = 0.0, y = 0.0, z = 0.0;

  Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator*(double s) const { return {x * s, y * s, z * s}; }
  double Dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
  Vector3 Cross(const Vector3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  double Norm() const { return std::sqrt(Dot(*this)); }
};

// A heliocentric state: position (AU) and velocity (AU/day), equator and equinox J2000.0.
struct State {
  Vector3 position, velocity;
};

}  // namespace qv::orbit_fit

#include "ephem/nutation.h"

#include <cmath>

#include "ephem/constants.h"
#include "ephem/obliquity.h"
#include "ephem/precession.h"

namespace qv {

namespace {

// Turns the frame about the x axis by `angle` (radians): the vector's coordinates in the
// frame turned that way.
void RotateAboutX(double angle, double& y, double& z) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double turnedY = c * y + s * z;
  z = -s * y + c * z;
  y = turnedY;
}

void RotateAboutY(double angle, double& x, double& z) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double turnedX = c * x - s * z;
  z = s * x + c * z;
  x = turnedX;
}

void RotateAboutZ(double angle, double& x, double& y) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double turnedX = c * x + s * y;
  y = -s * x + c * y;
  x = turnedX;
}

}  // namespace

void Nutation(double jd, double& dpsi, double& deps) {
  const double t = (jd - JD2000) / kDaysPerJulianCentury;
  // Longitude of the Moon's ascending node and mean longitudes of the Sun and the Moon.
  const double node = (125.04452 - 1934.136261 * t) * kDegToRad;
  const double sun = (280.4665 + 36000.7698 * t) * kDegToRad;
  const double moon = (218.3165 + 481267.8813 * t) * kDegToRad;
  dpsi = (-17.20 * std::sin(node) - 1.32 * std::sin(2.0 * sun) - 0.23 * std::sin(2.0 * moon) +
          0.21 * std::sin(2.0 * node)) *
         kArcsecToRad;
  deps = (9.20 * std::cos(node) + 0.57 * std::cos(2.0 * sun) + 0.10 * std::cos(2.0 * moon) -
          0.09 * std::cos(2.0 * node)) *
         kArcsecToRad;
}

void TrueOfDateToJ2000(double jd, double& x, double& y, double& z) {
  double dpsi = 0.0, deps = 0.0;
  Nutation(jd, dpsi, deps);
  const double meanObliquity = Epsilon(jd);
  // The nutation matrix R1(-(eps + deps)) R3(-dpsi) R1(eps), transposed: its factors in
  // reverse order with the angles negated.
  RotateAboutX(meanObliquity + deps, y, z);
  RotateAboutZ(dpsi, x, y);
  RotateAboutX(-meanObliquity, y, z);
  // The precession matrix R3(-z) R2(theta) R3(-zeta) from J2000.0 to jd, transposed likewise.
  double zeta = 0.0, zAngle = 0.0, theta = 0.0;
  PraecessKonst(JD2000, jd, zeta, zAngle, theta);
  RotateAboutZ(zAngle, x, y);
  RotateAboutY(-theta, x, z);
  RotateAboutZ(zeta, x, y);
}

}  // namespace qv

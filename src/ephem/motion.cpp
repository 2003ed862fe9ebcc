/*
 * Measures a body's apparent motion by computing its place from the Sun table half an hour before
 * and after jd, precessing both places from J2000.0 to the date, and taking the arc and position
 * angle between them, so the arc covered in that hour is the motion per hour.
 */
#include "ephem/motion.h"

#include <cmath>
#include <utility>

#include "ephem/angles.h"
#include "ephem/constants.h"
#include "ephem/precession.h"

namespace qv {

namespace {
// Half the interval over which the motion is measured (days): half an hour.
constexpr double kHalfHour_days = 1.0 / 48.0;
}  // namespace

void MotionBetween(double ra1, double dec1, double ra2, double dec2, double& angle,
                   double& positionAngle) {
  angle = ArcCos(std::sin(dec1) * std::sin(dec2) +
                 std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2));
  positionAngle = ArcTan2(std::cos(dec2) * std::sin(ra2 - ra1),
                          std::sin(dec2) * std::cos(dec1) -
                              std::cos(dec2) * std::sin(dec1) * std::cos(ra2 - ra1));
  // A direction west of north comes back negative; adding one turn puts it in 0..2 pi.
  if (positionAngle < 0.0) positionAngle += kTwoPi;
}

bool Motion(double jd, double zeta, double z, double theta, OrbitType elements, double& motion,
            double& positionAngle) {
  // A table of no span computes the Sun at each instant.
  return Motion(jd, zeta, z, theta, std::move(elements), SunTable(jd, jd - 1.0), motion,
                positionAngle);
}

bool Motion(double jd, double zeta, double z, double theta, OrbitType elements,
            const SunTable& sun, double& motion, double& positionAngle) {
  motion = 0.0;
  positionAngle = 0.0;
  double ra1 = 0.0, dec1 = 0.0, ra2 = 0.0, dec2 = 0.0, r = 0.0, delta = 0.0;
  float elongation = 0.0f, magnitude = 0.0f;
  double x = 0.0, y = 0.0, zSun = 0.0;
  sun.XYZ(jd - kHalfHour_days, x, y, zSun);
  if (!elements.PositionFromSun(jd - kHalfHour_days, x, y, zSun, ra1, dec1, r, delta,
                                elongation, magnitude)) {
    return false;
  }
  sun.XYZ(jd + kHalfHour_days, x, y, zSun);
  // The result is not tested: the first call already showed that the copy holds a computable
  // orbit.
  elements.PositionFromSun(jd + kHalfHour_days, x, y, zSun, ra2, dec2, r, delta, elongation,
                           magnitude);
  // The places come on the equator of J2000.0; precessing both makes the position angle one on the
  // sky of date.
  Praecess(zeta, z, theta, ra1, dec1);
  Praecess(zeta, z, theta, ra2, dec2);
  MotionBetween(ra1, dec1, ra2, dec2, motion, positionAngle);
  return true;
}

}  // namespace qv

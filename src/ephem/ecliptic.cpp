/*
 * Converts between equatorial and ecliptic coordinates by turning the unit vector about the x axis
 * through the obliquity Epsilon(jd), then reading the angles back with ToSpherical. AequEcl and
 * EclAequ turn in opposite senses, so for the same jd each undoes the other.
 */
#include "ephem/ecliptic.h"

#include <cmath>

#include "ephem/constants.h"
#include "ephem/obliquity.h"

namespace qv {

namespace {

// Spherical angles of the rectangular vector (x, y, z). The two-argument arc tangents keep
// the poles (x = y = 0) and x = 0 defined.
void ToSpherical(double x, double y, double z, double& angle, double& elevation) {
  // atan2 gives -pi..pi; a negative angle gets one 2 pi added, so -pi/2 becomes 3 pi/2.
  angle = std::atan2(y, x);
  while (angle < 0.0) angle += kTwoPi;
  while (angle > kTwoPi) angle -= kTwoPi;
  // Elevation from atan2 keeps -pi/2..pi/2 without dividing by the vector's length.
  elevation = std::atan2(z, std::sqrt(x * x + y * y));
}

}  // namespace

void AequEcl(double jd, double ra, double dec, double& longitude, double& latitude) {
  const double eps = Epsilon(jd);
  const double x = std::cos(ra) * std::cos(dec);
  const double y = std::cos(dec) * std::sin(ra) * std::cos(eps) + std::sin(dec) * std::sin(eps);
  const double z = std::sin(dec) * std::cos(eps) - std::cos(dec) * std::sin(ra) * std::sin(eps);
  ToSpherical(x, y, z, longitude, latitude);
}

void EclAequ(double jd, double longitude, double latitude, double& ra, double& dec) {
  const double eps = Epsilon(jd);
  const double x = std::cos(longitude) * std::cos(latitude);
  const double y = std::cos(latitude) * std::sin(longitude) * std::cos(eps) -
                   std::sin(latitude) * std::sin(eps);
  const double z = std::cos(latitude) * std::sin(longitude) * std::sin(eps) +
                   std::sin(latitude) * std::cos(eps);
  ToSpherical(x, y, z, ra, dec);
}

}  // namespace qv

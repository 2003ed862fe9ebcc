#include "ephem/observer.h"

#include <cmath>

#include "ephem/angles.h"
#include "ephem/constants.h"
#include "ephem/sidereal_time.h"

namespace qv {

void GeocentricLat(double latitude, double height, double& rhoSinPhi, double& rhoCosPhi) {
  // Ratio of the polar to the equatorial radius.
  const double axisRatio = 1.0 - kEarthFlattening;
  // Reduced latitude (radians).
  const double u = std::atan(axisRatio * Tan(latitude));
  // Height in equatorial Earth radii.
  const double h = height / kEarthRadiusMetres;
  rhoSinPhi = axisRatio * std::sin(u) + h * std::sin(latitude);
  rhoCosPhi = std::cos(u) + h * std::cos(latitude);
}

void Parallax(double jd, double longitude, double latitude, double height, double& x, double& y,
              double& z) {
  double rhoSinPhi = 0.0;
  double rhoCosPhi = 0.0;
  GeocentricLat(latitude, height, rhoSinPhi, rhoCosPhi);
  // Local sidereal time (radians), the right ascension of the observer's meridian.
  const double theta = SidTime(jd, static_cast<float>(longitude / kDegToRad));
  x -= kEarthRadiusAU * rhoCosPhi * std::cos(theta);
  y -= kEarthRadiusAU * rhoCosPhi * std::sin(theta);
  z -= kEarthRadiusAU * rhoSinPhi;
}

}  // namespace qv

#include "ephem/observer.h"

#include <cmath>

#include "ephem/angles.h"
#include "ephem/constants.h"
#include "ephem/nutation.h"
#include "ephem/obliquity.h"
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

void ObserverJ2000(double jd, double deltaT_s, double longitude, double latitude, double height,
                   double& x, double& y, double& z) {
  double rhoSinPhi = 0.0;
  double rhoCosPhi = 0.0;
  GeocentricLat(latitude, height, rhoSinPhi, rhoCosPhi);
  ObserverJ2000FromParallaxConstants(jd, deltaT_s, longitude, rhoCosPhi, rhoSinPhi, x, y, z);
}

void ObserverJ2000FromParallaxConstants(double jd, double deltaT_s, double longitude,
                                        double rhoCosPhi, double rhoSinPhi, double& x,
                                        double& y, double& z) {
  // Local apparent sidereal time (radians), the right ascension of the observer's meridian
  // on the true equator of date: the mean sidereal time of UT and the equation of the
  // equinoxes.
  double dpsi = 0.0, deps = 0.0;
  Nutation(jd, dpsi, deps);
  const double theta = SidTime(jd - deltaT_s / kSecondsPerDay,
                               static_cast<float>(longitude / kDegToRad)) +
                       dpsi * std::cos(Epsilon(jd) + deps);
  x = kEarthRadiusAU * rhoCosPhi * std::cos(theta);
  y = kEarthRadiusAU * rhoCosPhi * std::sin(theta);
  z = kEarthRadiusAU * rhoSinPhi;
  TrueOfDateToJ2000(jd, x, y, z);
}

void Parallax(double jd, double deltaT_s, double longitude, double latitude, double height,
              double& x, double& y, double& z) {
  double observerX = 0.0, observerY = 0.0, observerZ = 0.0;
  ObserverJ2000(jd, deltaT_s, longitude, latitude, height, observerX, observerY, observerZ);
  x -= observerX;
  y -= observerY;
  z -= observerZ;
}

}  // namespace qv

#include "ephem/horizon.h"

#include <cmath>

#include "ephem/constants.h"

namespace qv {

namespace {

// Below this true altitude (radians, -1 degree) no refraction is added.
constexpr double kLowestRefractedAltitude = -0.0174533;

// Rectangular horizon vector of a body: x toward east (negated west), y toward north,
// z toward the zenith, in units of the unit sphere.
struct HorizonVector {
  double x, y, z;
};

HorizonVector ToHorizon(double hourAngle, double dec, float latitude_deg) {
  const double phi = latitude_deg * kDegToRad;
  return {-std::cos(dec) * std::sin(hourAngle),
          std::sin(dec) * std::cos(phi) - std::cos(dec) * std::cos(hourAngle) * std::sin(phi),
          std::sin(dec) * std::sin(phi) + std::cos(dec) * std::cos(hourAngle) * std::cos(phi)};
}

// True altitude (radians) of the vector; atan2 keeps the zenith (x = y = 0) defined.
double TrueAltitude(const HorizonVector& v) {
  return std::atan2(v.z, std::sqrt(v.x * v.x + v.y * v.y));
}

// Altitude with the mean refraction added above -1 degree (radians).
double Refracted(double altitude) {
  if (altitude <= kLowestRefractedAltitude) return altitude;
  const double degrees = altitude / kDegToRad;
  // Argument of the tangent (degrees) and refraction (arcminutes), held as singles.
  const float argument = static_cast<float>(degrees + 10.3 / (degrees + 5.11));
  const float refraction_arcmin = static_cast<float>(1.02 / std::tan(argument * kDegToRad));
  return altitude + refraction_arcmin / 60.0 * kDegToRad;
}

}  // namespace

void AltAz(double hourAngle, double dec, float latitude_deg, double& altitude, double& azimuth) {
  const HorizonVector v = ToHorizon(hourAngle, dec, latitude_deg);
  // The two-argument arc tangent also gives a body due east or west (y = 0) its azimuth
  // of pi/2 or 3 pi/2; only the zenith itself has none and gets 0.
  azimuth = v.x == 0.0 && v.y == 0.0 ? 0.0 : std::atan2(v.x, v.y);
  if (azimuth < 0.0) azimuth += kTwoPi;
  altitude = Refracted(TrueAltitude(v));
}

double Heigth(double hourAngle, double dec, float latitude_deg) {
  return Refracted(TrueAltitude(ToHorizon(hourAngle, dec, latitude_deg)));
}

float AirMass(double altitude) {
  if (altitude < 0.0) return 0.0f;
  const double zenithDistance = kPi / 2.0 - altitude;
  if (std::fabs(zenithDistance) < 0.01) return 1.0f;
  const double cosZ = std::cos(zenithDistance);
  const double root = std::sqrt(9.6);
  return static_cast<float>(1.0 / (cosZ + 0.01 * root * std::exp(-30.0 * cosZ / root)));
}

}  // namespace qv

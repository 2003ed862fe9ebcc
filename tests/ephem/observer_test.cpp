// GeocentricLat and Parallax: Meeus, Astronomical Algorithms, Example 11.a; ERFA's
// geodetic-to-geocentric conversion on the same ellipsoid; the equatorial case.
#include "ephem/observer.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ephem/constants.h"
#include "ephem/sidereal_time.h"

namespace qv {
namespace {

TEST(GeocentricLat, EquatorAtSeaLevel) {
  double rhoSinPhi = 1.0, rhoCosPhi = 0.0;
  GeocentricLat(0.0, 0.0, rhoSinPhi, rhoCosPhi);
  EXPECT_EQ(rhoSinPhi, 0.0);
  EXPECT_EQ(rhoCosPhi, 1.0);
}

TEST(GeocentricLat, MeeusExample11aPalomar) {
  double rhoSinPhi = 0.0, rhoCosPhi = 0.0;
  GeocentricLat((33 + 21 / 60.0 + 22 / 3600.0) * kDegToRad, 1706.0, rhoSinPhi, rhoCosPhi);
  EXPECT_NEAR(rhoSinPhi, 0.546861, 1e-6);
  EXPECT_NEAR(rhoCosPhi, 0.836339, 1e-6);
}

TEST(GeocentricLat, AgreesWithErfaOnTheSameEllipsoid) {
  for (double latitude_deg = -89.0; latitude_deg <= 89.0; latitude_deg += 7.0) {
    for (double height : {-400.0, 0.0, 2500.0, 5000.0}) {
      double xyz[3];
      ASSERT_EQ(eraGd2gce(kEarthRadiusMetres, kEarthFlattening, 0.0, latitude_deg * kDegToRad, height,
                          xyz),
                0);
      double rhoSinPhi = 0.0, rhoCosPhi = 0.0;
      GeocentricLat(latitude_deg * kDegToRad, height, rhoSinPhi, rhoCosPhi);
      // The height is added along the normal in both; 1e-9 radii is 6 mm.
      EXPECT_NEAR(rhoCosPhi, std::hypot(xyz[0], xyz[1]) / kEarthRadiusMetres, 1e-9)
          << latitude_deg << " " << height;
      EXPECT_NEAR(rhoSinPhi, xyz[2] / kEarthRadiusMetres, 1e-9) << latitude_deg << " " << height;
    }
  }
}

TEST(Parallax, EquatorAtSeaLevelMovesByOneEarthRadiusTowardTheLocalSiderealTime) {
  const double jd = 2455000.3;
  const double longitude = -15.0 * kDegToRad;  // 15 degrees east
  double x = 0.0, y = 0.0, z = 0.0;
  Parallax(jd, longitude, 0.0, 0.0, x, y, z);
  const double theta = SidTime(jd, -15.0f);
  EXPECT_NEAR(std::hypot(x, y), kEarthRadiusAU, 1e-18);
  EXPECT_EQ(z, 0.0);
  EXPECT_NEAR(x, -kEarthRadiusAU * std::cos(theta), 1e-18);
  EXPECT_NEAR(y, -kEarthRadiusAU * std::sin(theta), 1e-18);
}

TEST(Parallax, NorthernObserverLowersZ) {
  double x = 1.0, y = 0.0, z = 0.0;
  Parallax(2455000.3, 0.0, 50.0 * kDegToRad, 300.0, x, y, z);
  double rhoSinPhi = 0.0, rhoCosPhi = 0.0;
  GeocentricLat(50.0 * kDegToRad, 300.0, rhoSinPhi, rhoCosPhi);
  EXPECT_NEAR(z, -kEarthRadiusAU * rhoSinPhi, 1e-18);
  EXPECT_LT(z, 0.0);
}

}  // namespace
}  // namespace qv

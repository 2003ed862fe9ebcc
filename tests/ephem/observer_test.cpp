// GeocentricLat, ObserverJ2000 and Parallax: Meeus, Astronomical Algorithms, Example 11.a;
// ERFA's geodetic-to-geocentric conversion on the same ellipsoid and its observer in the GCRS.
#include "ephem/observer.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ephem/constants.h"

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

// ERFA's observer: the same ellipsoid point, carried from the terrestrial frame into the
// GCRS with the IAU 2006/2000A precession-nutation and the Earth rotation angle of UT1
// (polar motion 0). Our vector is built with the mean sidereal time of UT, the shorter
// nutation and the IAU 1976 precession: within 1" of it, where the vector of old (sidereal
// time of TT, never precessed) was 0.3 to 0.5 degree off.
TEST(ObserverJ2000, AgreesWithErfasObserverInTheGcrs) {
  struct Case {
    double jd, deltaT, longitude_deg, latitude_deg, height;
  };
  const Case cases[] = {
      {2451545.0, 63.8, 0.0, 0.0, 0.0},         {2455000.3, 66.1, -15.0, 47.2, 500.0},
      {2460477.61, 69.2, 8.5, 47.5, 1000.0},    {2460846.13, 69.3, 110.9, -31.0, 2400.0},
      {2462502.9, 72.0, -155.5, 19.8, 4200.0},  {2447892.7, 56.9, 70.3, 69.9, 20.0},
      {2466154.25, 75.0, 289.0, -60.0, 0.0},
  };
  for (const Case& c : cases) {
    double x = 0.0, y = 0.0, z = 0.0;
    ObserverJ2000(c.jd, c.deltaT, c.longitude_deg * kDegToRad, c.latitude_deg * kDegToRad,
                  c.height, x, y, z);
    double terrestrial[3];
    // ERFA counts longitudes east.
    ASSERT_EQ(eraGd2gce(kEarthRadiusMetres, kEarthFlattening, -c.longitude_deg * kDegToRad,
                        c.latitude_deg * kDegToRad, c.height, terrestrial),
              0);
    double celestialToTerrestrial[3][3];
    eraC2t06a(c.jd, 0.0, c.jd - c.deltaT / kSecondsPerDay, 0.0, 0.0, 0.0,
              celestialToTerrestrial);
    double celestial[3];
    eraTrxp(celestialToTerrestrial, terrestrial, celestial);
    double ours[3] = {x, y, z};
    EXPECT_LT(eraSepp(ours, celestial), 1.0 * kArcsecToRad) << c.jd;
    EXPECT_NEAR(eraPm(ours) / kEarthRadiusAU, eraPm(celestial) / kEarthRadiusMetres, 1e-12)
        << c.jd;
  }
}

TEST(Parallax, TakesTheObserversVectorAway) {
  double x = 1.0, y = 0.5, z = -0.25;
  Parallax(2460000.7, 69.0, 0.3, 0.8, 300.0, x, y, z);
  double ox = 0.0, oy = 0.0, oz = 0.0;
  ObserverJ2000(2460000.7, 69.0, 0.3, 0.8, 300.0, ox, oy, oz);
  EXPECT_EQ(x, 1.0 - ox);
  EXPECT_EQ(y, 0.5 - oy);
  EXPECT_EQ(z, -0.25 - oz);
}

}  // namespace
}  // namespace qv

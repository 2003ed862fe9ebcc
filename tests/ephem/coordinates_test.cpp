// AequEcl/EclAequ, AltAz/Heigth/AirMass and the precession pair: worked examples of Meeus
// (Astronomical Algorithms, ch. 13, 16 and 21), ERFA for precession, and round trips.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ephem/constants.h"
#include "ephem/ecliptic.h"
#include "ephem/horizon.h"
#include "ephem/precession.h"

namespace qv {
namespace {

double AngleDifference(double a, double b) { return std::remainder(a - b, kTwoPi); }

TEST(AequEcl, MeeusExample13aPollux) {
  double longitude = 0.0, latitude = 0.0;
  AequEcl(JD2000, 116.328942 * kDegToRad, 28.026183 * kDegToRad, longitude, latitude);
  EXPECT_NEAR(longitude / kDegToRad, 113.215630, 1e-6);
  EXPECT_NEAR(latitude / kDegToRad, 6.684170, 1e-6);
}

TEST(EclAequ, SummerSolsticePointHasDeclinationEpsilon) {
  double ra = 0.0, dec = 0.0;
  EclAequ(JD2000, kPi / 2, 0.0, ra, dec);
  EXPECT_NEAR(ra, kPi / 2, 1e-14);
  EXPECT_NEAR(dec, 84381.448 * kArcsecToRad, 1e-10);
}

TEST(EclAequ, RoundTripsAequEclIncludingPolesAndZeroWrap) {
  for (double ra = 0.0; ra < kTwoPi; ra += 0.37) {
    for (double dec = -kPi / 2; dec <= kPi / 2 + 1e-9; dec += kPi / 12) {
      double longitude = 0.0, latitude = 0.0, ra2 = 0.0, dec2 = 0.0;
      AequEcl(2460000.5, ra, dec, longitude, latitude);
      EXPECT_GE(longitude, 0.0);
      EXPECT_LE(longitude, kTwoPi);
      EclAequ(2460000.5, longitude, latitude, ra2, dec2);
      EXPECT_NEAR(dec2, dec, 1e-12);
      if (std::cos(dec) > 1e-9) {
        EXPECT_NEAR(AngleDifference(ra2, ra), 0.0, 1e-11) << ra << " " << dec;
      }
    }
  }
  double longitude = 0.0, latitude = 0.0;
  AequEcl(JD2000, -1e-13, 0.0, longitude, latitude);  // just below 0 h
  EXPECT_GT(longitude, 6.28);
  EXPECT_LE(longitude, kTwoPi);
}

TEST(AltAz, MeeusExample13bVenusAtWashington) {
  double altitude = 0.0, azimuth = 0.0;
  AltAz(64.352133 * kDegToRad, -6.719892 * kDegToRad, 38.921389f, altitude, azimuth);
  // The book counts azimuth from the south (68.0337 degrees) and gives the true altitude
  // 15.1249 degrees; refraction of eq. 16.4 there is 3.645'.
  EXPECT_NEAR(azimuth / kDegToRad, 68.0337 + 180.0, 1e-4);
  EXPECT_NEAR(altitude / kDegToRad, 15.1249 + 3.645 / 60, 1e-4);
  EXPECT_EQ(Heigth(64.352133 * kDegToRad, -6.719892 * kDegToRad, 38.921389f), altitude);
}

TEST(AltAz, AzimuthCountsFromNorthThroughEast) {
  struct Case {
    double hourAngle_deg, dec_deg;
    float latitude_deg;
    double azimuth_deg;
  };
  // On the equator, a body on the celestial equator rises due east and sets due west;
  // at latitude 45 north one on the lower meridian lies due north, on the upper one south.
  const Case cases[] = {{-90, 0, 0.0f, 90}, {90, 0, 0.0f, 270},  {180, 80, 45.0f, 0},
                        {0, 10, 45.0f, 180}, {-45, 0, 45.0f, 125.26438968}};
  for (const Case& c : cases) {
    double altitude = 0.0, azimuth = 0.0;
    AltAz(c.hourAngle_deg * kDegToRad, c.dec_deg * kDegToRad, c.latitude_deg, altitude, azimuth);
    EXPECT_NEAR(std::remainder(azimuth / kDegToRad - c.azimuth_deg, 360.0), 0.0, 1e-6)
        << c.hourAngle_deg << " " << c.dec_deg;
  }
}

// Fault: with y = 0 the azimuth was taken as 0 (north) for a body due east or west.
TEST(AltAz, BodyDueEastIsNotPlacedNorth) {
  double altitude = 0.0, azimuth = 0.0;
  AltAz(-kPi / 2, 0.0, 0.0f, altitude, azimuth);
  EXPECT_NEAR(azimuth, kPi / 2, 1e-12);
}

TEST(AltAz, ZenithGivesAltitudeNinetyDegreesAndAzimuthZero) {
  double altitude = 0.0, azimuth = 1.0;
  AltAz(0.0, 40.0 * kDegToRad, 40.0f, altitude, azimuth);
  EXPECT_EQ(azimuth, 0.0);
  // The refraction formula leaves -0.002' at the zenith.
  EXPECT_NEAR(altitude, kPi / 2, 1e-6);
  // The same declination away from the meridian is not the zenith.
  EXPECT_LT(Heigth(1.0, 40.0 * kDegToRad, 40.0f), 1.2);
}

TEST(Heigth, RefractionOnlyAboveMinusOneDegree) {
  // On the equator a body on the celestial equator has true altitude 90 deg - H.
  const auto heightAt = [](double trueAltitude_deg) {
    return Heigth((90.0 - trueAltitude_deg) * kDegToRad, 0.0, 0.0f) / kDegToRad;
  };
  EXPECT_NEAR(heightAt(-2.0), -2.0, 1e-12);
  EXPECT_GT(heightAt(-0.5), -0.5 + 0.5);  // about 0.7 degree of refraction
  // Meeus eq. 16.4: 28.98' at the horizon.
  EXPECT_NEAR(heightAt(0.0) * 60.0, 28.98, 0.01);
  EXPECT_NEAR((heightAt(45.0) - 45.0) * 60.0, 1.0127, 1e-3);
}

TEST(AirMass, HorizonZenithAndBelow) {
  EXPECT_EQ(AirMass(-0.01), 0.0f);
  EXPECT_EQ(AirMass(kPi / 2), 1.0f);
  EXPECT_EQ(AirMass(kPi / 2 - 0.009), 1.0f);
  EXPECT_NEAR(AirMass(30.0 * kDegToRad), 1.99902f, 1e-5f);
  // High in the sky sec z, plus a horizon term of 1e-5 at 60 degrees.
  EXPECT_NEAR(AirMass(60.0 * kDegToRad), 1.0 / std::cos(30.0 * kDegToRad), 2e-5);
  EXPECT_NEAR(AirMass(0.0), 1.0 / (0.01 * std::sqrt(9.6)), 1e-4);  // finite: 32.27
}

TEST(PraecessKonst, AgreesWithErfaPrec76) {
  const double equinoxes[] = {2415020.3135, JD1950, JD2000, 2455197.5, 2488070.0, 2305447.5};
  for (double jd0 : equinoxes) {
    for (double jd1 : equinoxes) {
      double zeta = 0.0, z = 0.0, theta = 0.0;
      double ezeta = 0.0, ez = 0.0, etheta = 0.0;
      PraecessKonst(jd0, jd1, zeta, z, theta);
      eraPrec76(jd0, 0.0, jd1, 0.0, &ezeta, &ez, &etheta);
      EXPECT_NEAR(zeta, ezeta, 1e-9) << jd0 << " " << jd1;
      EXPECT_NEAR(z, ez, 1e-9) << jd0 << " " << jd1;
      EXPECT_NEAR(theta, etheta, 1e-9) << jd0 << " " << jd1;
    }
  }
}

TEST(Praecess, MeeusExample21bThetaPersei) {
  double zeta = 0.0, z = 0.0, theta = 0.0;
  PraecessKonst(JD2000, 2462088.69, zeta, z, theta);
  double ra = 41.054063 * kDegToRad, dec = 49.227750 * kDegToRad;
  Praecess(zeta, z, theta, ra, dec);
  EXPECT_NEAR(ra / kDegToRad, 41.547214, 1e-6);
  EXPECT_NEAR(dec / kDegToRad, 49.348483, 1e-6);
}

TEST(Praecess, AgreesWithErfaPrecessionMatrix) {
  const double jd0 = JD1950;
  const double jd1 = 2460676.5;
  double zeta = 0.0, z = 0.0, theta = 0.0;
  PraecessKonst(jd0, jd1, zeta, z, theta);
  double matrix[3][3];
  eraPmat76(jd1, 0.0, matrix);  // J2000 -> jd1
  double fromB1950[3][3];
  eraPmat76(jd0, 0.0, fromB1950);  // J2000 -> jd0
  double toJ2000[3][3];
  eraTr(fromB1950, toJ2000);
  eraRxr(matrix, toJ2000, matrix);  // jd0 -> jd1
  for (double ra0 = 0.1; ra0 < kTwoPi; ra0 += 0.7) {
    for (double dec0 = -1.5; dec0 < 1.55; dec0 += 0.5) {
      double ra = ra0, dec = dec0;
      Praecess(zeta, z, theta, ra, dec);
      double p[3], q[3];
      eraS2c(ra0, dec0, p);
      eraRxp(matrix, p, q);
      double eraRa = 0.0, eraDec = 0.0;
      eraC2s(q, &eraRa, &eraDec);
      EXPECT_NEAR(dec, eraDec, 1e-9);
      EXPECT_NEAR(AngleDifference(ra, eraRa) * std::cos(dec), 0.0, 1e-9);
    }
  }
}

TEST(Praecess, ZeroAnglesOnlyNormaliseTheRightAscension) {
  double zeta = 1.0, z = 1.0, theta = 1.0;
  PraecessKonst(2451000.5, 2451000.5, zeta, z, theta);
  EXPECT_EQ(zeta, 0.0);
  EXPECT_EQ(z, 0.0);
  EXPECT_EQ(theta, 0.0);
  double ra = -0.5, dec = 0.3;
  Praecess(zeta, z, theta, ra, dec);
  EXPECT_NEAR(ra, kTwoPi - 0.5, 1e-14);
  EXPECT_NEAR(dec, 0.3, 1e-14);
}

}  // namespace
}  // namespace qv

// Epsilon and SidTime against the worked examples of Meeus (Astronomical Algorithms, ch. 12
// and 22) and against ERFA.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ephem/constants.h"
#include "ephem/obliquity.h"
#include "ephem/sidereal_time.h"

namespace qv {
namespace {

// Difference of two angles (radians) brought into [-pi, pi].
double AngleDifference(double a, double b) { return std::remainder(a - b, kTwoPi); }

TEST(Epsilon, AtJ2000AndMeeusExample22a) {
  // IAU 1976: 84381.448 arcseconds at J2000.0.
  EXPECT_NEAR(Epsilon(JD2000), 84381.448 * kArcsecToRad, 1e-10);
  // Example 22.a, 1987 April 10 0h TD: 23 deg 26' 27.407".
  EXPECT_NEAR(Epsilon(2446895.5) / kDegToRad, 23.0 + 26.0 / 60 + 27.407 / 3600, 2e-7);
}

TEST(Epsilon, AgreesWithErfaObl80) {
  for (double jd = 2305447.5; jd < 2597641.5; jd += 1234.567) {  // 1600 to 2400
    EXPECT_NEAR(Epsilon(jd), eraObl80(jd, 0.0), 1e-10) << jd;
  }
}

TEST(SidTime, AtJ2000AndTenDegreesWest) {
  EXPECT_NEAR(SidTime(JD2000, 0.0f), 280.46061837 * kDegToRad, 1e-12);
  EXPECT_NEAR(SidTime(JD2000, 10.0f), 270.46061837 * kDegToRad, 1e-12);
}

TEST(SidTime, MeeusExamples12aAnd12b) {
  // 1987 April 10, 0h UT: 13h 10m 46.3668s.
  EXPECT_NEAR(SidTime(2446895.5, 0.0f) / kDegToRad, (13 + 10 / 60.0 + 46.3668 / 3600) * 15, 1e-6);
  // 1987 April 10, 19h 21m UT: 128.7378734 degrees.
  EXPECT_NEAR(SidTime(2446896.30625, 0.0f) / kDegToRad, 128.7378734, 1e-6);
}

TEST(SidTime, EastLongitudeAndWrapStayInsideOneTurn) {
  for (float longitude : {-179.5f, -90.0f, 0.0f, 45.0f, 179.9f, 359.0f}) {
    for (double jd = 2440000.5; jd < 2470000.0; jd += 3333.3) {
      const double theta = SidTime(jd, longitude);
      EXPECT_GE(theta, 0.0);
      EXPECT_LE(theta, kTwoPi);
      EXPECT_NEAR(AngleDifference(theta, SidTime(jd, 0.0f)), -AngleDifference(longitude * kDegToRad, 0),
                  1e-9);
    }
  }
}

TEST(SidTime, AgreesWithErfaGmst82) {
  // The same IAU 1982 expression; both take the Julian Date as given.
  const double kTolerance = 5e-3 * kArcsecToRad;  // 5 milliarcseconds
  for (double jd = 2415020.5; jd < 2488070.5; jd += 277.123) {  // 1900 to 2100
    EXPECT_NEAR(AngleDifference(SidTime(jd, 0.0f), eraGmst82(jd, 0.0)), 0.0, kTolerance) << jd;
  }
}

}  // namespace
}  // namespace qv

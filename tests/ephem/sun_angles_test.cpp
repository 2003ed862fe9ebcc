// PATail and PhaseAngle: directions and triangles whose answer is known in closed form.
#include "ephem/sun_angles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephem/constants.h"
#include "ephem/ecliptic.h"
#include "ephem/mini_sun.h"
#include "ephem/sun_pos2000.h"

namespace qv {
namespace {

struct SunPlace {
  double ra, dec, distance;
};

SunPlace SunOf(double jd) {
  double longitude = 0.0, distance = 0.0, ra = 0.0, dec = 0.0;
  MiniSun(jd, longitude, distance);
  EclAequ(jd, longitude, 0.0, ra, dec);
  return {ra, dec, distance};
}

TEST(PATail, PointsAwayFromTheSun) {
  struct Case {
    double jd;
    double dRa_deg, dDec_deg;  // the object's place minus the Sun's
    double expected_deg, tolerance_deg;
  };
  const Case cases[] = {
      // Due west of the Sun near the March equinox: the Sun lies east, the tail west.
      {2458928.5, -4.0, 0.0, 270.0, 0.05},
      // Due west at the June solstice, on the Sun's parallel of +23.4 degrees: the great
      // circle to the Sun bends north by about half the offset times sin(dec).
      {2459021.5, -4.0, 0.0, 270.0, 1.0},
      // Due east: the tail points east.
      {2458928.5, 4.0, 0.0, 90.0, 0.05},
      // South of the Sun: the tail points south, 180 degrees.
      {2458928.5, 0.0, -5.0, 180.0, 0.05},
      // North of the Sun: the tail points north, 0 (a turn of 360 is the same).
      {2458928.5, 0.0, 5.0, 0.0, 0.05},
  };
  for (const Case& c : cases) {
    const SunPlace sun = SunOf(c.jd);
    const double tail = PATail(c.jd, sun.ra + c.dRa_deg * kDegToRad, sun.dec + c.dDec_deg * kDegToRad);
    EXPECT_GE(tail, 0.0);
    EXPECT_LE(tail, kTwoPi);
    EXPECT_NEAR(std::remainder(tail / kDegToRad - c.expected_deg, 360.0), 0.0, c.tolerance_deg)
        << c.jd << " " << c.dRa_deg << " " << c.dDec_deg;
  }
}

// The triangles are closed with the accurate Earth-Sun distance; the low-precision Sun's,
// 1e-5 AU off, would open them by 1e-5 radian and more.
TEST(PhaseAngle, TrianglesWithKnownAngles) {
  const double jd = 2459000.5;
  double x = 0.0, y = 0.0, z = 0.0;
  XYZSun(jd, x, y, z);
  const double R = std::sqrt(x * x + y * y + z * z);
  // Opposition: the observer between the Sun and the body.
  EXPECT_NEAR(PhaseAngle(jd, R + 1.5, 1.5), 0.0, 1e-6);
  // Inferior conjunction: the body between the Sun and the observer.
  EXPECT_NEAR(PhaseAngle(jd, 0.5, R - 0.5), kPi, 1e-6);
  // Right angle at the body: r^2 + delta^2 = R^2.
  EXPECT_NEAR(PhaseAngle(jd, R * 0.6, R * 0.8), kPi / 2.0, 1e-9);
  // Equilateral triangle.
  EXPECT_NEAR(PhaseAngle(jd, R, R), kPi / 3.0, 1e-9);
}

TEST(PhaseAngle, NoTriangleGivesZeroNotNaN) {
  EXPECT_EQ(PhaseAngle(2459000.5, 0.0, 1.0), 0.0);
  EXPECT_EQ(PhaseAngle(2459000.5, 1.0, 0.0), 0.0);
}

}  // namespace
}  // namespace qv

#include "reduction/standard_coordinates.h"

#include <gtest/gtest.h>

#include <cmath>

#include "synthetic_plate.h"

namespace qv {
namespace {

using test::SeparationArcsec;

TEST(StdCoordinTest, DirectionsAndScaleOnTheEquator) {
  double x = 0.0;
  double y = 0.0;
  // One hour east of the tangent point: X grows west, so X = -tan 15 degrees.
  StdCoordin(6.0, 0.0, 7.0, 0.0, x, y);
  EXPECT_NEAR(x, -std::tan(15.0 * kDegToRad), 1e-15);
  EXPECT_NEAR(y, 0.0, 1e-15);
  // Ten degrees north: Y = tan 10 degrees.
  StdCoordin(6.0, 0.0, 6.0, 10.0, x, y);
  EXPECT_NEAR(x, 0.0, 1e-15);
  EXPECT_NEAR(y, std::tan(10.0 * kDegToRad), 1e-15);
}

TEST(RaDeclTest, TangentPointComesBackUnchanged) {
  const double points[][2] = {{0.0, 0.0}, {5.123456789, -33.3}, {23.999999, 89.0}, {12.0, -60.0}};
  for (const auto& p : points) {
    double x = 1.0;
    double y = 1.0;
    StdCoordin(p[0], p[1], p[0], p[1], x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_NEAR(y, 0.0, 1e-16);
    double Ra = -1.0;
    double De = -1.0;
    RaDecl(p[0], p[1], 0.0, 0.0, Ra, De);
    EXPECT_EQ(Ra, p[0]);
    EXPECT_NEAR(De, p[1], 1e-13);
  }
}

// Forward and back through the tangent plane, for fields all over the sky, with points up to
// a few degrees from the centre on every side.
TEST(RaDeclTest, RoundTripsStdCoordin) {
  const double centres[][2] = {{0.0, 0.0},   {0.02, 10.0}, {5.5, 45.0},  {12.0, -70.0},
                               {23.99, -5.0}, {18.0, 89.0}, {3.0, -89.9}, {9.0, 89.8}};
  const double offsets[][2] = {{0.0, 0.5},  {0.0, -0.5}, {0.3, 0.0},  {-0.3, 0.0},
                               {0.2, 2.0},  {-0.1, -3.0}};
  for (const auto& c : centres) {
    for (const auto& o : offsets) {
      double Ra = c[0] + o[0];
      if (Ra < 0.0) Ra += 24.0;
      if (Ra >= 24.0) Ra -= 24.0;
      const double De = std::clamp(c[1] + o[1], -89.95, 89.95);
      double x = 0.0;
      double y = 0.0;
      StdCoordin(c[0], c[1], Ra, De, x, y);
      double RaBack = -1.0;
      double DeBack = -100.0;
      RaDecl(c[0], c[1], x, y, RaBack, DeBack);
      SCOPED_TRACE(::testing::Message() << "centre " << c[0] << " h " << c[1] << " deg, point "
                                        << Ra << " h " << De << " deg");
      EXPECT_LT(SeparationArcsec(Ra, De, RaBack, DeBack), 1e-7);
      EXPECT_GE(RaBack, 0.0);
      EXPECT_LT(RaBack, 24.0);
    }
  }
}

// A field centred 0.2 degrees from the pole holds stars on the far side of the pole, where
// cos De0 - sin De0 * y < 0; a plain arc tangent of the quotient put them 12 hours off.
TEST(RaDeclTest, PointsBeyondThePoleKeepTheirSide) {
  const double Ra0 = 4.0;
  const double De0 = 89.8;
  const double beyond[][2] = {{16.0, 89.9}, {15.0, 89.7}, {17.5, 89.95}, {4.0, 89.99}};
  for (const auto& p : beyond) {
    double x = 0.0;
    double y = 0.0;
    StdCoordin(Ra0, De0, p[0], p[1], x, y);
    double Ra = 0.0;
    double De = 0.0;
    RaDecl(Ra0, De0, x, y, Ra, De);
    EXPECT_LT(SeparationArcsec(p[0], p[1], Ra, De), 1e-6) << p[0] << " h " << p[1];
    EXPECT_NEAR(Ra, p[0], 1e-8);
  }
}

TEST(RaDeclTest, NegativeRightAscensionWrapsToJustUnder24Hours) {
  // From a tangent point at 0.001 h, a point 0.003 h to the east lands at 23.998 h.
  double x = 0.0;
  double y = 0.0;
  StdCoordin(0.001, 20.0, 23.998, 20.0, x, y);
  EXPECT_GT(x, 0.0);  // west of the tangent point
  double Ra = 0.0;
  double De = 0.0;
  RaDecl(0.001, 20.0, x, y, Ra, De);
  EXPECT_NEAR(Ra, 23.998, 1e-12);
  EXPECT_NEAR(De, 20.0, 1e-12);
  // The smallest step west of 0 h never gives 24 h itself.
  RaDecl(0.0, 0.0, 1e-18, 0.0, Ra, De);
  EXPECT_GE(Ra, 0.0);
  EXPECT_LT(Ra, 24.0);
}

}  // namespace
}  // namespace qv

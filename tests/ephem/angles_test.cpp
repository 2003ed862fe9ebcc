// Angle functions and LeadingZero: closed values and the cases where the library
// functions would fail or differ.
#include "ephem/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ephem/constants.h"
#include "ephem/leading_zero.h"

namespace qv {
namespace {

TEST(ArcSinArcCos, AgreeWithLibraryInsideTheRange) {
  for (double x = -0.999; x < 1.0; x += 0.0137) {
    EXPECT_NEAR(ArcSin(x), std::asin(x), 1e-14) << x;
    EXPECT_NEAR(ArcCos(x), std::acos(x), 1e-14) << x;
  }
}

TEST(ArcSinArcCos, ArgumentsRoundedBeyondOneGiveTheLimits) {
  EXPECT_EQ(ArcSin(1.0000001), kPi / 2);
  EXPECT_EQ(ArcSin(1.0), kPi / 2);
  EXPECT_EQ(ArcSin(-1.0000001), -kPi / 2);
  EXPECT_EQ(ArcCos(-1.0), kPi);
  EXPECT_EQ(ArcCos(-1.0000001), kPi);
  EXPECT_EQ(ArcCos(1.0000001), 0.0);
  EXPECT_EQ(ArcSin(0.0), 0.0);
  EXPECT_EQ(ArcCos(0.0), kPi / 2);
}

TEST(ArcTan2, AgreesWithLibraryInEveryQuadrant) {
  for (double angle = -3.1; angle < 3.14; angle += 0.05) {
    const double y = 2.5 * std::sin(angle);
    const double x = 2.5 * std::cos(angle);
    EXPECT_NEAR(ArcTan2(y, x), std::atan2(y, x), 1e-14) << angle;
  }
}

TEST(ArcTan2, AxesAndOrigin) {
  EXPECT_EQ(ArcTan2(0.0, 0.0), 0.0);
  EXPECT_EQ(ArcTan2(0.0, -1.0), kPi);
  EXPECT_EQ(ArcTan2(0.0, 1.0), 0.0);
  EXPECT_NEAR(ArcTan2(1.0, 0.0), kPi / 2, 1e-15);
  EXPECT_NEAR(ArcTan2(-1.0, 0.0), -kPi / 2, 1e-15);
  // The range is (-pi, pi]: a negative zero y on the negative x axis still gives +pi.
  EXPECT_EQ(ArcTan2(-0.0, -1.0), kPi);
  EXPECT_NEAR(ArcTan2(1.0, 1.0), kPi / 4, 1e-15);
}

TEST(Tan, OrdinaryAnglesAndTheGuard) {
  EXPECT_NEAR(Tan(kPi / 4), 1.0, 1e-15);
  EXPECT_NEAR(Tan(-1.2), std::tan(-1.2), 1e-14);
  // cos(pi/2) is not exactly 0 in doubles, so the quotient is large but finite.
  EXPECT_GT(Tan(kPi / 2), 1e15);
  EXPECT_TRUE(std::isfinite(Tan(kPi / 2)));
}

TEST(Pwr, PowersOfPositiveBases) {
  EXPECT_NEAR(Pwr(2.0, 10.0), 1024.0, 1e-10);
  EXPECT_NEAR(Pwr(0.3, 0.63), std::pow(0.3, 0.63), 1e-15);
  EXPECT_NEAR(Pwr(10.0, -0.4), std::pow(10.0, -0.4), 1e-15);
  EXPECT_EQ(Pwr(5.0, 0.0), 1.0);
}

TEST(Pwr, ZeroBaseGivesTheLimitAndNegativeBaseNaN) {
  // A phase angle of exactly 0 makes the phase function ask for 0^0.63.
  EXPECT_EQ(Pwr(0.0, 0.63), 0.0);
  EXPECT_TRUE(std::isnan(Pwr(-2.0, 0.5)));
}

TEST(LeadingZero, PadsToTheWidthAndLeavesLongerText) {
  struct Case {
    const char* text;
    int width;
    const char* expected;
  };
  const Case cases[] = {{"7", 2, "07"}, {"12", 2, "12"}, {"123", 2, "123"},
                        {"5", 4, "0005"}, {"", 2, "00"},  {"9", 0, "9"}};
  for (const Case& c : cases) {
    std::string text = c.text;
    const std::string result = LeadingZero(text, c.width);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(text, c.expected) << "the text itself is changed";
  }
}

}  // namespace
}  // namespace qv

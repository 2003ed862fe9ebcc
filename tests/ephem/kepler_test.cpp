// The orbit equations against closed forms: Kepler's equation from its inverse, the
// parabola from Barker's equation, the hyperbola from the hyperbolic Kepler equation; and the
// orderly end of the program when a solution does not converge.
#include "ephem/kepler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ephem/constants.h"
#include "platform/base/program_end.h"

namespace qv {
namespace {

// True anomaly of the eccentric anomaly E (radians, in (-pi, pi]).
double TrueAnomalyOfEccentric(double E, double e) {
  return 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(E / 2.0));
}

TEST(KeplerEqu, SolvesTheEquationForEllipses) {
  // M from E by Kepler's equation itself; the solver must find E again.
  for (double e : {0.0, 0.1, 0.5, 0.9, 0.979, 0.99}) {
    for (double E : {-3.0, -1.0, -0.01, 0.3, 1.5, 3.1}) {
      const double M = E - e * std::sin(E);
      double nu = 0.0, r = 0.0;
      KeplerEqu(M, 2.5, e, nu, r);
      EXPECT_NEAR(nu, TrueAnomalyOfEccentric(E, e), 1e-11) << e << " " << E;
      EXPECT_NEAR(r, 2.5 * (1.0 - e * std::cos(E)), 1e-12) << e << " " << E;
    }
  }
}

TEST(KeplerEqu, AtPerihelionReturnsTheQ) {
  double nu = 1.0, r = 0.0;
  KeplerEqu(0.0, 2.0, 0.6, nu, r);
  EXPECT_EQ(nu, 0.0);
  EXPECT_NEAR(r, 0.8, 1e-15);
}

TEST(KeplerEqu, LargeMeanAnomalyGivesThePlaceOfTheReducedOne) {
  // A perihelion time a century away gives a mean anomaly of thousands of radians, whose
  // rounding alone used to exceed the 1e-13 tolerance of the Newton steps.
  const double E = 0.7, e = 0.5;
  const double M = E - e * std::sin(E);
  for (int turns : {100, 1000, 100000}) {
    double nu = 0.0, r = 0.0;
    KeplerEqu(M + turns * kTwoPi, 1.0, e, nu, r);
    EXPECT_NEAR(nu, TrueAnomalyOfEccentric(E, e), 1e-9) << turns;
    EXPECT_NEAR(r, 1.0 - e * std::cos(E), 1e-9) << turns;
  }
}

TEST(KeplerEqu, FailureEndsTheProgram) {
  double nu = 0.0, r = 0.0;
  try {
    KeplerEqu(std::numeric_limits<double>::quiet_NaN(), 1.0, 0.5, nu, r);
    FAIL() << "a NaN mean anomaly cannot converge";
  } catch (const ProgramEnd& end) {
    EXPECT_STREQ(end.what(), "Can't solve Keplers equation !");
    EXPECT_EQ(end.exitCode(), 0);
  }
}

// Days from perihelion of s = tan(nu/2) on a parabola (Barker's equation).
double ParabolaDays(double q, double s) {
  return (s + s * s * s / 3.0) * std::sqrt(2.0) * q * std::sqrt(q) / kGauss;
}

// The perihelion time is 0 in these cases: a Julian Date of 2.4 million would round the
// interval to 5e-10 day, more than the solver's own error.
TEST(ParabolaEqu, ParabolaAgreesWithBarkersEquation) {
  const double q = 0.7, tp = 0.0;
  for (double s : {0.05, 0.5, 1.0, 3.0, 10.0, 1000.0}) {
    double nu = 0.0, r = 0.0;
    ParabolaEqu(q, 1.0, tp + ParabolaDays(q, s), tp, nu, r);
    EXPECT_NEAR(nu, 2.0 * std::atan(s), 1e-12) << s;
    EXPECT_NEAR(r, q * (1.0 + s * s), 1e-10 * (1.0 + s * s)) << s;
  }
}

TEST(ParabolaEqu, BeforePerihelionTheAnomalyLiesBetweenPiAndTwoPi) {
  const double q = 1.2, tp = 0.0;
  double nu = 0.0, r = 0.0;
  ParabolaEqu(q, 1.0, tp - ParabolaDays(q, 0.8), tp, nu, r);
  EXPECT_NEAR(nu, kTwoPi - 2.0 * std::atan(0.8), 1e-12);
  EXPECT_GT(nu, kPi);
  EXPECT_NEAR(r, q * (1.0 + 0.64), 1e-12);
}

TEST(ParabolaEqu, AtPerihelionReturnsTheQ) {
  for (double e : {0.98, 1.0, 1.5}) {
    double nu = 1.0, r = 0.0;
    ParabolaEqu(0.5, e, 2451000.5, 2451000.5, nu, r);
    EXPECT_EQ(nu, 0.0);
    EXPECT_EQ(r, 0.5);
  }
}

TEST(ParabolaEqu, NearParabolicEllipseAgreesWithKeplersEquation) {
  // Near perihelion the series serves; near aphelion (E about pi) it cannot, and Kepler's
  // equation takes over.
  const double q = 0.9, e = 0.995, tp = 0.0;
  const double a = q / (1.0 - e);
  for (double E : {-0.3, -0.05, 0.02, 0.2, 0.4, 3.0, -2.5}) {
    const double days = (E - e * std::sin(E)) * a * std::sqrt(a) / kGauss;
    double nu = 0.0, r = 0.0;
    ParabolaEqu(q, e, tp + days, tp, nu, r);
    const double expected = TrueAnomalyOfEccentric(E, e);
    EXPECT_NEAR(nu, expected < 0.0 ? expected + kTwoPi : expected, 1e-11) << E;
    EXPECT_NEAR(r, a * (1.0 - e * std::cos(E)), 1e-9) << E;
  }
}

TEST(ParabolaEqu, HyperbolaAgreesWithTheHyperbolicKeplerEquation) {
  // M = e sinh H - H = k (t - Tp) / a^1.5 with a = q / (e - 1). The series serves near
  // perihelion; from |H| = 1 on (a month from perihelion for 'Oumuamua's orbit, e = 1.2) it
  // does not converge, and the hyperbolic equation takes over. An orbit just above e = 1
  // reaches that point only a century from perihelion, where Newton's method needs a start
  // that suits a small M.
  struct Orbit {
    double q, e;
    std::vector<double> anomalies;  // H
  };
  const Orbit orbits[] = {{0.25, 1.2, {-1.0, -0.2, 0.1, 0.8, 1.5, 6.0}},
                          {0.005, 1.00001, {-0.3, -0.05, 0.001, 0.02, 0.2, 2.0}}};
  for (const Orbit& orbit : orbits) {
    const double q = orbit.q, e = orbit.e;
    const double a = q / (e - 1.0);
    for (double H : orbit.anomalies) {
      const double days = (e * std::sinh(H) - H) * a * std::sqrt(a) / kGauss;
      double nu = 0.0, r = 0.0;
      ParabolaEqu(q, e, days, 0.0, nu, r);
      const double expected =
          2.0 * std::atan(std::sqrt((e + 1.0) / (e - 1.0)) * std::tanh(H / 2.0));
      EXPECT_NEAR(nu, expected < 0.0 ? expected + kTwoPi : expected, 1e-10) << e << " " << H;
      EXPECT_NEAR(r, a * (e * std::cosh(H) - 1.0), 1e-10 * a * e * std::cosh(H))
          << e << " " << H;
    }
  }
}

TEST(ParabolaEqu, FailureEndsTheProgram) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double e : {0.99, 1.0, 3.0}) {
    double nu = 0.0, r = 0.0;
    try {
      ParabolaEqu(1.0, e, nan, 2451545.0, nu, r);
      FAIL() << "a NaN instant cannot converge, e = " << e;
    } catch (const ProgramEnd& end) {
      EXPECT_STREQ(end.what(), "Can't solve parabolic equation !");
      EXPECT_EQ(end.exitCode(), 0);
    }
  }
}

}  // namespace
}  // namespace qv

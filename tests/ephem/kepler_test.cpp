// The orbit equations against closed forms: Kepler's equation from its inverse, the
// parabola from Barker's equation, the hyperbola from the hyperbolic Kepler equation; and the
// orderly end of the program when a solution does not converge.
#include "ephem/kepler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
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

// Far from perihelion Landgraf's series does not converge and Kepler's equation of the
// ellipse takes over; Newton's method started at E = M overshoots there when e is near 1.
// These are the orbits on which the program used to end.
TEST(ParabolaEqu, NearParabolicEllipseFarFromPerihelion) {
  struct Case {
    double q, e, days;
  };
  const Case cases[] = {{0.0075, 0.9999, 1044.0}, {0.0075, 0.9999, 5000.0},
                        {0.0075, 0.9999, -7300.0}, {0.143, 0.9955, 8.0 * 365.25},
                        {0.005, 0.99999, 36525.0}, {5.0, 0.98, -20000.0}};
  for (const Case& c : cases) {
    const double a = c.q / (1.0 - c.e);
    double nu = 0.0, r = 0.0;
    ParabolaEqu(c.q, c.e, c.days, 0.0, nu, r);
    // The eccentric anomaly of the result, put back into Kepler's equation.
    const double E = 2.0 * std::atan(std::sqrt((1.0 - c.e) / (1.0 + c.e)) * std::tan(nu / 2.0));
    const double M = std::remainder(kGauss * c.days / (a * std::sqrt(a)), kTwoPi);
    EXPECT_NEAR(E - c.e * std::sin(E), M, 1e-12) << c.q << " " << c.e << " " << c.days;
    EXPECT_NEAR(r, a * (1.0 - c.e * std::cos(E)), 1e-10 * a) << c.q << " " << c.e;
  }
}

// How far (in days) the instant at which the conic of perihelion distance q and eccentricity
// e passes the true anomaly nu lies from `days` after perihelion; for an ellipse, modulo its
// period. Computed in extended precision and without the cancellation that E - e sin E
// suffers for e near 1 and a small E.
long double TimeResidual(long double q, long double e, long double nu, long double days) {
  const long double s = std::tan(nu / 2.0L);
  // x - sin x and sinh x - x by their series where they are small.
  auto smallSeries = [](long double x, long double sign) {
    long double term = x * x * x / 6.0L, sum = 0.0L;
    for (int n = 1; n < 12; ++n) {
      sum += term;
      term *= sign * x * x / ((2.0L * n + 2.0L) * (2.0L * n + 3.0L));
    }
    return sum;
  };
  const long double k = kGauss;
  if (e == 1.0L) return (s + s * s * s / 3.0L) * std::sqrt(2.0L) * q * std::sqrt(q) / k - days;
  if (e < 1.0L) {
    const long double a = q / (1.0L - e);
    const long double E = 2.0L * std::atan(std::sqrt((1.0L - e) / (1.0L + e)) * s);
    const long double xMinusSin = std::fabs(E) > 0.1L ? E - std::sin(E) : smallSeries(E, -1.0L);
    // E - e sin E = (1 - e) E + e (E - sin E), against the mean anomaly of the instant.
    const long double M = (1.0L - e) * E + e * xMinusSin;
    const long double unitsPerDay = k / (a * std::sqrt(a));
    return std::remainder(M - days * unitsPerDay, 2.0L * kPi) / unitsPerDay;
  }
  const long double a = q / (e - 1.0L);
  const long double H = 2.0L * std::atanh(std::sqrt((e - 1.0L) / (e + 1.0L)) * s);
  const long double sinhMinusX = std::fabs(H) > 0.1L ? std::sinh(H) - H : smallSeries(H, 1.0L);
  // e sinh H - H = (e - 1) H + e (sinh H - H).
  const long double M = (e - 1.0L) * H + e * sinhMinusX;
  return M * a * std::sqrt(a) / k - days;
}

// Solves one orbit and puts the result back into the orbit's equation. Nothing when the
// solution holds; otherwise what went wrong. The residual in time is turned into an error of
// the true anomaly through the angular velocity at the result, k sqrt(q (1 + e)) / r^2, which
// must stay below 1e-9 radian (0.2 milliarcseconds).
std::optional<std::string> SolutionFault(double q, double e, double days) {
  auto describe = [&](const std::string& fault) {
    std::ostringstream orbit;
    orbit << std::setprecision(17) << "q " << q << " e " << e << " days " << days << ": "
          << fault;
    return orbit.str();
  };
  double nu = 0.0, r = 0.0;
  try {
    ParabolaEqu(q, e, days, 0.0, nu, r);
  } catch (const ProgramEnd&) {
    return describe("ended the program");
  }
  const long double residual = TimeResidual(q, e, nu < kPi ? nu : nu - kTwoPi, days);
  const double p = q * (1.0 + e);
  const double anomalyError =
      static_cast<double>(std::fabs(residual)) * kGauss * std::sqrt(p) / (r * r);
  // The distance must belong to the anomaly; far out on the conic r reacts strongly to the
  // last bit of nu (d ln r / d nu = r e sin nu / p), which the tolerance allows for.
  const double expectedR = p / (1.0 + e * std::cos(nu));
  const double rTolerance = 1e-12 * r * (1.0 + r * e * std::fabs(std::sin(nu)) / p);
  if (!(anomalyError < 1e-9) || !(std::fabs(r - expectedR) <= rTolerance) ||
      !(nu >= 0.0 && nu < kTwoPi)) {
    return describe("nu " + std::to_string(nu) + " r " + std::to_string(r) +
                    " anomaly error " + std::to_string(anomalyError));
  }
  return std::nullopt;
}

// Every near-parabolic orbit the program can meet: e from 0.98 to 1.02 (and a hair from 1
// on either side), q from 0.001 to 10 AU, from 0.01 day to a century on either side of
// perihelion.
TEST(ParabolaEqu, ConvergesOnEveryNearParabolicOrbit) {
  std::vector<double> eccentricities;
  for (int n = 0; n <= 40; ++n) eccentricities.push_back(0.98 + n * 0.001);
  for (double d : {1e-12, 1e-9, 1e-6, 1e-4}) {
    eccentricities.push_back(1.0 - d);
    eccentricities.push_back(1.0 + d);
  }
  std::vector<double> times;  // days from perihelion
  for (double days = 0.01; days < 36525.0 * 1.01; days *= 1.07) {
    times.push_back(days);
    times.push_back(-days);
  }
  int failures = 0;
  for (double e : eccentricities) {
    for (int n = 0; n <= 16; ++n) {
      const double q = std::pow(10.0, -3.0 + n * 0.25);
      for (double days : times) {
        if (const auto fault = SolutionFault(q, e, days)) {
          ADD_FAILURE() << *fault;
          if (++failures > 10) return;
        }
      }
    }
  }
}

// Long-period comets as element files list them: random q, e and dates within 20 years of
// perihelion (a fixed seed, so a failure can be run again).
TEST(ParabolaEqu, ConvergesForRandomComets) {
  std::mt19937_64 random(27);
  std::uniform_real_distribution<double> logQ(std::log(0.005), std::log(5.0));
  std::uniform_real_distribution<double> eccentricity(0.98, 0.99999);
  std::uniform_real_distribution<double> days(-7305.0, 7305.0);
  int failures = 0;
  for (int comet = 0; comet < 2000; ++comet) {
    const double q = std::exp(logQ(random));
    const double e = eccentricity(random);
    for (int date = 0; date < 20; ++date) {
      if (const auto fault = SolutionFault(q, e, days(random))) {
        ADD_FAILURE() << *fault;
        if (++failures > 10) return;
      }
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

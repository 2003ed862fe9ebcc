// Motion and MotionBetween: closed cases, elements without an orbit, and the hourly motion
// of PyEphem's places (computed live by Debian's /usr/bin/python3 with pyephem_orbit.py),
// measured and precessed with ERFA.
#include "ephem/motion.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ephem/constants.h"
#include "ephem/orbit_position.h"
#include "ephem/precession.h"
#include "pyephem_runner.h"

namespace qv {
namespace {

TEST(MotionBetween, DirectionsOnTheSky) {
  struct Case {
    double ra1_deg, dec1_deg, ra2_deg, dec2_deg;
    double angle_deg, positionAngle_deg;
  };
  const Case cases[] = {
      {10.0, 20.0, 10.0, 21.0, 1.0, 0.0},     // north
      {10.0, 0.0, 11.0, 0.0, 1.0, 90.0},      // east on the equator
      {10.0, 0.0, 10.0, -1.0, 1.0, 180.0},    // south
      {10.0, 0.0, 9.0, 0.0, 1.0, 270.0},      // west
      {359.5, 0.0, 0.5, 0.0, 1.0, 90.0},      // east across 0 h
      // East along the parallel of +60: the great circle bends north (ERFA eraSeps, eraPas).
      {0.0, 60.0, 2.0, 60.0, 0.9999619, 89.13395},
  };
  for (const Case& c : cases) {
    double angle = 0.0, positionAngle = 0.0;
    MotionBetween(c.ra1_deg * kDegToRad, c.dec1_deg * kDegToRad, c.ra2_deg * kDegToRad, c.dec2_deg * kDegToRad, angle,
                  positionAngle);
    EXPECT_NEAR(angle / kDegToRad, c.angle_deg, 1e-4) << c.ra1_deg << " " << c.dec1_deg;
    EXPECT_NEAR(positionAngle / kDegToRad, c.positionAngle_deg, 0.01) << c.ra1_deg << " " << c.dec1_deg;
  }
}

TEST(MotionBetween, NoMotionGivesZeroAngleAndZeroPositionAngle) {
  double angle = -1.0, positionAngle = -1.0;
  MotionBetween(1.0, 0.5, 1.0, 0.5, angle, positionAngle);
  EXPECT_EQ(angle, 0.0);
  EXPECT_EQ(positionAngle, 0.0);
}

// Elements from a semimajor axis (or perihelion distance) and a mean anomaly at an epoch
// (or a perihelion time), angles in degrees, ecliptic and equinox J2000.0.
struct Published {
  const char* name;
  double q, e, i, node, peri, tp;
  std::vector<double> dates;  // TT
};

// Perihelion time of an ellipse from its mean anomaly (degrees) at an epoch.
double PerihelionTime(double a, double meanAnomaly_deg, double epoch) {
  return epoch - meanAnomaly_deg / (kGaussDegreesPerDay / (a * std::sqrt(a)));
}

std::vector<Published> Objects() {
  return {
      // (1) Ceres, MPC elements for 2023 Feb 25.0 TT; around its 2023 opposition
      // (retrograde) and stationary point, and far from it.
      {"Ceres", 2.7671 * (1.0 - 0.0785), 0.0785, 10.5877, 80.2550, 73.4218,
       PerihelionTime(2.7671, 291.378, 2460000.5), {2460000.5, 2460050.5, 2460080.5, 2460300.5}},
      // (433) Eros, MPC elements for 2023 Feb 25.0 TT, through its close approach of 2012
      // January (0.18 AU, some 3'/h).
      {"Eros", 1.45813 * (1.0 - 0.22283), 0.22283, 10.8284, 304.2994, 178.8828,
       PerihelionTime(1.45813, 246.95, 2460000.5), {2455900.5, 2455957.5, 2456000.5}},
      // 1P/Halley at its 1986 return: retrograde, fast near the Earth in April.
      {"Halley", 0.5871035, 0.9672760, 162.2422, 58.8601, 111.8657, 2446470.95891,
       {2446400.5, 2446470.5, 2446531.5, 2446600.5}},
  };
}

OrbitType ElementsOf(const Published& object) {
  OrbitType elements;
  elements.Valid = true;
  elements.Comet = false;
  elements.q = object.q;
  elements.e = object.e;
  elements.Tp = object.tp;
  elements.i = object.i * kDegToRad;
  elements.o = object.node * kDegToRad;
  elements.w = object.peri * kDegToRad;
  elements.T0 = 2000.0f;
  elements.m0 = 10.0f;
  elements.kmag = 0.15f;
  elements.Name = object.name;
  elements.InitVectors();
  return elements;
}

std::string Request(const Published& object, double jd) {
  std::ostringstream line;
  line.precision(15);
  line << "perihelion " << jd << " " << object.q << " " << object.e << " " << object.i << " "
       << object.node << " " << object.peri << " " << object.tp << " 10 0.15\n";
  return line.str();
}

TEST(Motion, AgreesWithTheHourlyMotionOfPyEphemsPlaces) {
  std::string requests;
  for (const Published& object : Objects()) {
    for (double jd : object.dates) {
      requests += Request(object, jd - 1.0 / 48.0) + Request(object, jd + 1.0 / 48.0);
    }
  }
  const std::vector<std::vector<double>> reference =
      testing::RunPyEphemScript("pyephem_orbit.py", requests);

  std::size_t k = 0;
  double worstRelative = 0.0, worstPositionAngle_deg = 0.0;
  for (const Published& object : Objects()) {
    for (double jd : object.dates) {
      ASSERT_LT(k + 1, reference.size());
      const std::vector<double>& before = reference[k++];
      const std::vector<double>& after = reference[k++];
      ASSERT_EQ(before.size(), 5u);
      ASSERT_EQ(after.size(), 5u);
      // PyEphem's places for J2000.0 precessed to the date with ERFA's IAU 1976 matrix.
      double matrix[3][3], p[3], q[3];
      eraPmat76(jd, 0.0, matrix);
      double ra1 = 0.0, dec1 = 0.0, ra2 = 0.0, dec2 = 0.0;
      eraS2c(before[0] * kDegToRad, before[1] * kDegToRad, p);
      eraRxp(matrix, p, q);
      eraC2s(q, &ra1, &dec1);
      eraS2c(after[0] * kDegToRad, after[1] * kDegToRad, p);
      eraRxp(matrix, p, q);
      eraC2s(q, &ra2, &dec2);
      const double expectedMotion = eraSeps(ra1, dec1, ra2, dec2);
      const double expectedPositionAngle = eraPas(ra1, dec1, ra2, dec2);

      double zeta = 0.0, z = 0.0, theta = 0.0;
      PraecessKonst(JD2000, jd, zeta, z, theta);
      double motion = 0.0, positionAngle = 0.0;
      ASSERT_TRUE(Motion(jd, zeta, z, theta, ElementsOf(object), motion, positionAngle));
      const double relative = std::fabs(motion / expectedMotion - 1.0);
      const double dPositionAngle_deg =
          std::remainder(positionAngle - expectedPositionAngle, kTwoPi) / kDegToRad;
      EXPECT_LT(relative, 0.01) << object.name << " " << jd;
      EXPECT_LT(std::fabs(dPositionAngle_deg), 0.5) << object.name << " " << jd;
      EXPECT_GE(positionAngle, 0.0);
      EXPECT_LT(positionAngle, kTwoPi);
      worstRelative = std::max(worstRelative, relative);
      worstPositionAngle_deg = std::max(worstPositionAngle_deg, std::fabs(dPositionAngle_deg));
    }
  }
  RecordProperty("worst_motion_relative", std::to_string(worstRelative));
  RecordProperty("worst_motion_position_angle_deg", std::to_string(worstPositionAngle_deg));
}

TEST(Motion, ElementsWithoutAnOrbitGiveFalseAndZeros) {
  OrbitType elements = ElementsOf(Objects()[0]);
  elements.q = 0.0;
  double motion = 1.0, positionAngle = 1.0;
  EXPECT_FALSE(Motion(2460000.5, 0.0, 0.0, 0.0, elements, motion, positionAngle));
  EXPECT_EQ(motion, 0.0);
  EXPECT_EQ(positionAngle, 0.0);
}

TEST(Motion, LeavesTheCallersElementsInTheirEquinox) {
  OrbitType elements = ElementsOf(Objects()[0]);
  elements.T0 = 1950.0f;
  elements.InitVectors();
  const OrbitType before = elements;
  double motion = 0.0, positionAngle = 0.0;
  ASSERT_TRUE(Motion(2460000.5, 0.0, 0.0, 0.0, elements, motion, positionAngle));
  EXPECT_EQ(elements.T0, 1950.0f);
  EXPECT_EQ(elements.i, before.i);
  EXPECT_EQ(elements.w, before.w);
  EXPECT_EQ(elements.o, before.o);
}

}  // namespace
}  // namespace qv

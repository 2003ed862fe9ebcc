#include "reduction/position_propagation.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

constexpr double kMasPerRad = 180.0 / ERFA_DPI * 3600.0 * 1000.0;
// Speed of one astronomical unit per Julian year (km/s), as ERFA counts it.
constexpr double kAuPerYearKms = ERFA_DAU / 1000.0 / (ERFA_DJY * ERFA_DAYSEC);

struct Star {
  const char* name;
  double ra_deg, de_deg;  // epoch 2000.0
  double parallax_mas;
  double pmRaCosDe_mas, pmDe_mas;  // per year
  double radialVelocity_kms;
};

// Hipparcos values (rounded) of two stars with large proper motion and parallax.
constexpr Star kStars[] = {
    {"Barnard's star", 269.45402305, 4.66828815, 548.31, -797.84, 10326.93, -110.51},
    {"61 Cyg A", 316.72474921, 38.74941549, 286.82, 4107.40, 3144.50, -65.74},
};

// Angle between two positions (milliarcseconds).
double SeparationMas(double ra1_deg, double de1_deg, double ra2_deg, double de2_deg) {
  double p1[3];
  double p2[3];
  eraS2c(ra1_deg * ERFA_DD2R, de1_deg * ERFA_DD2R, p1);
  eraS2c(ra2_deg * ERFA_DD2R, de2_deg * ERFA_DD2R, p2);
  return eraSepp(p1, p2) * kMasPerRad;
}

Real6 StartParameters(const Star& star) {
  const double zeta_mas = star.radialVelocity_kms * star.parallax_mas / kAuPerYearKms;
  return {star.ra_deg, star.de_deg, star.parallax_mas, star.pmRaCosDe_mas, star.pmDe_mas,
          zeta_mas};
}

// The transformation is uniform motion in a straight line: with the distance 1 / parallax,
// the star is at (r0 + (pmv0 + r0 zeta0) tau) / parallax0 after tau years.
TEST(PosPropTest, FollowsAStraightLineInSpace) {
  for (const Star& star : kStars) {
    for (const double tau : {-50.0, 50.0, 1000.0}) {
      SCOPED_TRACE(::testing::Message() << star.name << " over " << tau << " years");
      const Real6 a0 = StartParameters(star);
      const Real6 a = PosProp(2000.0, a0, 2000.0 + tau);
      const double ra = a0[0] * ERFA_DD2R;
      const double de = a0[1] * ERFA_DD2R;
      const double r0[3] = {std::cos(de) * std::cos(ra), std::cos(de) * std::sin(ra), std::sin(de)};
      const double p0[3] = {-std::sin(ra), std::cos(ra), 0.0};
      const double q0[3] = {-std::sin(de) * std::cos(ra), -std::sin(de) * std::sin(ra), std::cos(de)};
      double position[3];  // in units of the starting distance
      for (int k = 0; k < 3; ++k) {
        position[k] = r0[k] + tau * (p0[k] * a0[3] + q0[k] * a0[4] + r0[k] * a0[5]) / kMasPerRad;
      }
      double raLine = 0.0;
      double deLine = 0.0;
      eraC2s(position, &raLine, &deLine);
      EXPECT_LT(SeparationMas(a[0], a[1], eraAnp(raLine) / ERFA_DD2R, deLine / ERFA_DD2R), 1e-6);
      EXPECT_NEAR(a[2], a0[2] / eraPm(position), 1e-9);
    }
  }
}

// The same stars carried over 50 years by ERFA's eraStarpm, written independently of ours.
// ERFA also models the light time, which the Hipparcos transformation leaves out: uniform
// motion in the time of emission is not quite uniform in the time of observation once the
// distance changes unevenly. For Barnard's star (1.8 pc, 90 km/s across the line of sight)
// that makes 0.30 mas over 50 years, for 61 Cyg A under 0.1 mas.
TEST(PosPropTest, AgreesWithErfaOverFiftyYears) {
  const double lightTimeAllowance_mas[] = {0.35, 0.1};
  for (int s = 0; s < 2; ++s) {
    const Star& star = kStars[s];
    for (const double t : {2050.0, 1950.0}) {
      SCOPED_TRACE(::testing::Message() << star.name << " to " << t);
      const Real6 a = PosProp(2000.0, StartParameters(star), t);

      double ra2 = 0.0, de2 = 0.0, pmr2 = 0.0, pmd2 = 0.0, px2 = 0.0, rv2 = 0.0;
      const double de1 = star.de_deg * ERFA_DD2R;
      ASSERT_EQ(eraStarpm(star.ra_deg * ERFA_DD2R, de1,
                          star.pmRaCosDe_mas / kMasPerRad / std::cos(de1),
                          star.pmDe_mas / kMasPerRad, star.parallax_mas / 1000.0,
                          star.radialVelocity_kms, ERFA_DJ00, 0.0, ERFA_DJ00,
                          (t - 2000.0) * ERFA_DJY, &ra2, &de2, &pmr2, &pmd2, &px2, &rv2),
                0);
      const double moved = SeparationMas(star.ra_deg, star.de_deg, a[0], a[1]);
      EXPECT_GT(moved, 150000.0);  // the stars do move by minutes of arc
      EXPECT_LT(SeparationMas(a[0], a[1], ra2 / ERFA_DD2R, de2 / ERFA_DD2R),
                lightTimeAllowance_mas[s]);
      EXPECT_NEAR(a[2], px2 * 1000.0, 0.01);
      EXPECT_NEAR(a[3], pmr2 * std::cos(de2) * kMasPerRad, 0.1);
      EXPECT_NEAR(a[4], pmd2 * kMasPerRad, 0.1);
      EXPECT_NEAR(a[5], rv2 * px2 * 1000.0 / kAuPerYearKms, 0.1);
    }
  }
}

TEST(PosPropTest, ZeroIntervalReturnsTheInput) {
  const Real6 a0 = {269.45402305, 4.66828815, 548.31, -797.84, 10326.93, -12781.0};
  const Real6 a = PosProp(1991.25, a0, 1991.25);
  EXPECT_NEAR(a[0], a0[0], 1e-12);
  EXPECT_NEAR(a[1], a0[1], 1e-12);
  for (int k = 2; k < 6; ++k) EXPECT_NEAR(a[k], a0[k], 1e-9 * std::abs(a0[k])) << k;
}

TEST(PosPropTest, StarWithoutMotionStaysPut) {
  const double positions[][2] = {{0.0, 0.0}, {123.4, -56.7}, {359.99, 89.0}, {10.0, -90.0}};
  for (const auto& p : positions) {
    for (const double t : {1900.0, 2000.0, 2125.5}) {
      const Real6 a = PosProp(2000.0, {p[0], p[1], 0.0, 0.0, 0.0, 0.0}, t);
      if (std::abs(p[1]) < 90.0) EXPECT_NEAR(a[0], p[0], 1e-12);
      EXPECT_NEAR(a[1], p[1], 1e-12);
      EXPECT_EQ(a[2], 0.0);
      EXPECT_EQ(a[3], 0.0);
      EXPECT_EQ(a[4], 0.0);
      EXPECT_EQ(a[5], 0.0);
    }
  }
}

TEST(PosPropTest, StarReachingThePoleHasFiniteMotion) {
  // Moving north at 1 arcsecond per year from 10 arcseconds below the pole: it reaches the
  // pole after 10 years, and passes it.
  for (const double t : {2010.0, 2020.0}) {
    const Real6 a = PosProp(2000.0, {45.0, 90.0 - 10.0 / 3600.0, 0.0, 0.0, 1000.0, 0.0}, t);
    for (const double v : a) EXPECT_TRUE(std::isfinite(v));
    const double expected = t == 2010.0 ? 90.0 : 90.0 - 10.0 / 3600.0;
    EXPECT_NEAR(a[1], expected, 1e-9);
    // Seen from afar the angular speed falls as 1 / (1 + (mu tau)^2).
    const double muTau = 1000.0 * (t - 2000.0) / kMasPerRad;
    EXPECT_NEAR(std::hypot(a[3], a[4]), 1000.0 / (1.0 + muTau * muTau), 1e-9);
    EXPECT_GE(a[0], 0.0);
    EXPECT_LT(a[0], 360.0);
  }
}

TEST(PosPropTest, RightAscensionStaysBelow360Degrees) {
  // Moving west across 0 h.
  const Real6 a = PosProp(2000.0, {0.0001, 0.0, 0.0, -1000.0, 0.0, 0.0}, 2001.0);
  EXPECT_NEAR(a[0], 360.0 - (1.0 / 3600.0 - 0.0001), 1e-9);
  EXPECT_LT(a[0], 360.0);
}

TEST(PosEpochTest, CatalogueUnitsAgreeWithErfa) {
  // Barnard's star in catalogue units: hours, degrees, arcseconds, seconds of time per year.
  const Star& star = kStars[0];
  double Ra = star.ra_deg / 15.0;
  double De = star.de_deg;
  float Par = static_cast<float>(star.parallax_mas / 1000.0);
  float pmRa = static_cast<float>(star.pmRaCosDe_mas / 1000.0 / 15.0 /
                                  std::cos(star.de_deg * ERFA_DD2R));
  float pmDe = static_cast<float>(star.pmDe_mas / 1000.0);
  const double zeta_mas = star.radialVelocity_kms * star.parallax_mas / kAuPerYearKms;
  float rV = static_cast<float>(zeta_mas / 1000.0);
  // ERFA with exactly the single-precision inputs.
  const double de1 = De * ERFA_DD2R;
  const double pmr1 = pmRa * 15.0 / 3600.0 * ERFA_DD2R;
  const double rv1 = static_cast<double>(rV) * kAuPerYearKms / Par;
  double ra2 = 0.0, de2 = 0.0, pmr2 = 0.0, pmd2 = 0.0, px2 = 0.0, rv2 = 0.0;
  ASSERT_EQ(eraStarpm(Ra * 15.0 * ERFA_DD2R, de1, pmr1, pmDe / 3600.0 * ERFA_DD2R, Par, rv1,
                      ERFA_DJ00, 0.0, ERFA_DJ00, 50.0 * ERFA_DJY, &ra2, &de2, &pmr2, &pmd2,
                      &px2, &rv2),
            0);

  PosEpoch(2000.0, 2050.0, Ra, De, Par, pmRa, pmDe, rV);
  // The allowances of the light time, as above.
  EXPECT_LT(SeparationMas(Ra * 15.0, De, ra2 / ERFA_DD2R, de2 / ERFA_DD2R), 0.35);
  // Proper motion in right ascension in seconds of time, without the cosine.
  EXPECT_NEAR(pmRa, pmr2 / ERFA_DD2R / 15.0 * 3600.0, 1e-6);
  EXPECT_NEAR(pmDe, pmd2 / ERFA_DD2R * 3600.0, 5e-5);
  EXPECT_NEAR(Par, px2, 1e-6);
}

TEST(PosEpochTest, StarNearZeroHoursStaysWithinADay) {
  double Ra = 0.00001;
  double De = 20.0;
  float Par = 0.0F;
  float pmRa = -0.01F;  // seconds of time per year, westward
  float pmDe = 0.0F;
  float rV = 0.0F;
  PosEpoch(2000.0, 2010.0, Ra, De, Par, pmRa, pmDe, rV);
  EXPECT_NEAR(Ra, 24.0 + 0.00001 - 0.1 / 3600.0, 1e-9);
  EXPECT_LT(Ra, 24.0);
  EXPECT_NEAR(pmRa, -0.01, 1e-6);
}

}  // namespace
}  // namespace qv

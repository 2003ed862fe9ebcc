// The vector constants and the change of equinox of orbital elements: against the worked
// example of Meeus and against ERFA's IAU 1976 precession matrix applied to the orbit's
// vectors.
#include "ephem/orbit_type.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "ephem/constants.h"
#include "ephem/equinox.h"
#include "ephem/obliquity.h"

namespace qv {
namespace {

using Vector3 = std::array<double, 3>;

OrbitType Elements(double i_deg, double w_deg, double o_deg, float equinox) {
  OrbitType elements;
  elements.i = i_deg * kDegToRad;
  elements.w = w_deg * kDegToRad;
  elements.o = o_deg * kDegToRad;
  elements.T0 = equinox;
  elements.InitVectors();
  return elements;
}

// Angle difference brought into (-pi, pi].
double AngleDiff(double a, double b) { return std::remainder(a - b, kTwoPi); }

TEST(InitVectors, GiveThePlaceInTheOrbitOnTheEquator) {
  // A body at true anomaly nu lies at angle w + nu from the node in the orbit plane; the
  // ecliptic place rotated by the obliquity must equal r a2 sin(A1 + w + nu) etc.
  const OrbitType elements = Elements(162.2, 111.8, 58.1, 2000.0f);
  const double eps = Epsilon(JD2000);
  for (double nu : {0.0, 1.0, 2.5, 4.0}) {
    const double u = elements.w + nu;
    const double xe = std::cos(elements.o) * std::cos(u) -
                      std::sin(elements.o) * std::sin(u) * std::cos(elements.i);
    const double ye = std::sin(elements.o) * std::cos(u) +
                      std::cos(elements.o) * std::sin(u) * std::cos(elements.i);
    const double ze = std::sin(u) * std::sin(elements.i);
    EXPECT_NEAR(elements.a2 * std::sin(elements.A1 + u), xe, 1e-14);
    EXPECT_NEAR(elements.b2 * std::sin(elements.B1 + u), ye * std::cos(eps) - ze * std::sin(eps),
                1e-14);
    EXPECT_NEAR(elements.c2 * std::sin(elements.C1 + u), ye * std::sin(eps) + ze * std::cos(eps),
                1e-14);
  }
}

TEST(ChangeAequinox, MeeusExample24a) {
  // Periodic comet Encke, elements for B1950.0 reduced to J2000.0 (Meeus, Astronomical
  // Algorithms, 2nd ed., Example 24.a).
  OrbitType encke = Elements(11.93911, 186.24444, 334.04096, 1950.0f);
  encke.ChangeAequinox(JD1950, JD2000);
  EXPECT_EQ(encke.T0, 2000.0f);
  EXPECT_NEAR(encke.i / kDegToRad, 11.94524, 1e-5);
  EXPECT_NEAR(encke.o / kDegToRad, 334.75006, 1e-5);
  EXPECT_NEAR(encke.w / kDegToRad, 186.23352, 1e-5);
}

TEST(ChangeAequinox, SameEquinoxChangesNothing) {
  for (double i_deg : {5.0, 89.0, 120.0, 175.0}) {
    OrbitType elements = Elements(i_deg, 200.0, 300.0, 2000.0f);
    const OrbitType before = elements;
    elements.ChangeAequinox(JD2000, JD2000);
    EXPECT_EQ(elements.T0, 2000.0f);
    EXPECT_NEAR(elements.i, before.i, 1e-14) << i_deg;
    EXPECT_NEAR(AngleDiff(elements.w, before.w), 0.0, 1e-14) << i_deg;
    EXPECT_NEAR(AngleDiff(elements.o, before.o), 0.0, 1e-14) << i_deg;
  }
}

TEST(ChangeAequinox, OtherYearsFollowTheJulianYear) {
  OrbitType elements = Elements(10.0, 20.0, 30.0, 2000.0f);
  elements.ChangeAequinox(JD2000, EquinoxJulianDate(2025.5));
  EXPECT_FLOAT_EQ(elements.T0, 2025.5f);
  EXPECT_EQ(EquinoxJulianDate(1950.0), JD1950);
  EXPECT_EQ(EquinoxYear(JD1950), 1950.0);
  EXPECT_DOUBLE_EQ(EquinoxJulianDate(1900.0), JD2000 - 36525.0);
}

// Unit vectors of the orbit (the pole W and the perihelion P) on the ecliptic of its equinox.
void OrbitVectors(double i, double w, double o, Vector3& pole, Vector3& perihelion) {
  pole = {std::sin(i) * std::sin(o), -std::sin(i) * std::cos(o), std::cos(i)};
  perihelion = {std::cos(w) * std::cos(o) - std::sin(w) * std::sin(o) * std::cos(i),
                std::cos(w) * std::sin(o) + std::sin(w) * std::cos(o) * std::cos(i),
                std::sin(w) * std::sin(i)};
}

// Ecliptic of date jd0 -> equator of jd0 -> (IAU 1976 precession, ERFA) equator of J2000.0
// -> ecliptic of J2000.0.
Vector3 EclipticToJ2000(const Vector3& v, double jd0) {
  const double eps0 = eraObl80(jd0, 0.0);
  Vector3 equ = {v[0], v[1] * std::cos(eps0) - v[2] * std::sin(eps0),
                 v[1] * std::sin(eps0) + v[2] * std::cos(eps0)};
  double p[3][3];
  eraPmat76(jd0, 0.0, p);  // J2000.0 -> mean equator and equinox of jd0
  double j2000[3];
  eraTrxp(p, equ.data(), j2000);
  const double eps = eraObl80(JD2000, 0.0);
  return {j2000[0], j2000[1] * std::cos(eps) + j2000[2] * std::sin(eps),
          -j2000[1] * std::sin(eps) + j2000[2] * std::cos(eps)};
}

TEST(ChangeAequinox, AgreesWithErfaPrecessionForProgradeAndRetrogradeOrbits) {
  struct Case {
    double i, w, o;
    double jd0;
  };
  const Case cases[] = {
      {11.93911, 186.24444, 334.04096, JD1950},  // Encke
      {162.23932, 111.84658, 58.14397, JD1950},  // Halley, retrograde
      {89.4, 130.6, 282.5, JD1950},              // nearly polar
      {3.3, 126.4, 204.4, EquinoxJulianDate(2100.0)},
      {145.0, 10.0, 5.0, EquinoxJulianDate(1900.0)},
  };
  for (const Case& c : cases) {
    OrbitType elements = Elements(c.i, c.w, c.o, static_cast<float>(EquinoxYear(c.jd0)));
    Vector3 pole{}, perihelion{};
    OrbitVectors(elements.i, elements.w, elements.o, pole, perihelion);
    const Vector3 pole2000 = EclipticToJ2000(pole, c.jd0);
    const Vector3 perihelion2000 = EclipticToJ2000(perihelion, c.jd0);
    const double i = std::acos(pole2000[2]);
    const double o = std::atan2(pole2000[0], -pole2000[1]);
    const double w = std::atan2(perihelion2000[2] / std::sin(i),
                                perihelion2000[0] * std::cos(o) + perihelion2000[1] * std::sin(o));

    elements.ChangeAequinox(c.jd0, JD2000);
    EXPECT_EQ(elements.T0, 2000.0f);
    EXPECT_EQ(elements.i > kPi / 2.0, c.i > 90.0) << c.i;
    // The two precession theories agree to a fraction of an arcsecond over a century.
    EXPECT_NEAR(elements.i, i, 0.2 * kArcsecToRad) << c.i;
    EXPECT_NEAR(AngleDiff(elements.o, o), 0.0, 0.5 * kArcsecToRad) << c.i;
    EXPECT_NEAR(AngleDiff(elements.w, w), 0.0, 0.5 * kArcsecToRad) << c.i;
  }
}

}  // namespace
}  // namespace qv

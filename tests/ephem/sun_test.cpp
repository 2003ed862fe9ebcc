// MiniSun, SunPos2000 and XYZSun: worked examples, the published series rows, and the
// Earth of ERFA's eraEpv00.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "ephem/constants.h"
#include "ephem/mini_sun.h"
#include "ephem/series_tables.h"
#include "ephem/sun_pos2000.h"

namespace qv {
namespace {

double DegreesModulo360(double radians) {
  const double degrees = std::fmod(radians / kDegToRad, 360.0);
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

TEST(MiniSun, AtJ2000) {
  double longitude = 0.0, distance = 0.0;
  MiniSun(JD2000, longitude, distance);
  // 280.46645 degrees of mean longitude and -0.0843 of equation of the centre.
  EXPECT_NEAR(longitude / kDegToRad, 280.3821, 1e-4);
  EXPECT_NEAR(distance, 0.98331, 1e-5);
}

TEST(MiniSun, MeeusExample25aBefore2000IsNegative) {
  // 1992 October 13.0 TD: true longitude 199.90988 degrees, radius vector 0.99766 AU.
  double longitude = 0.0, distance = 0.0;
  MiniSun(2448908.5, longitude, distance);
  EXPECT_LT(longitude, 0.0);
  EXPECT_GT(longitude, -kTwoPi);
  // The book's mean anomaly carries one more digit (357.52911 + 35999.05029 T).
  EXPECT_NEAR(DegreesModulo360(longitude), 199.90988, 5e-5);
  EXPECT_NEAR(distance, 0.99766, 1e-5);
}

struct Row {
  const Vsop87Term& term;
  double a, b, c;
};

TEST(Vsop87Tables, PublishedRowsAndTermCounts) {
  const Row rows[] = {
      {kEarthL0[0], 175347046, 0, 0},          {kEarthL0[1], 3341656, 4.6692568, 6283.07585},
      {kEarthL0[2], 34894, 4.6261, 12566.1517},  {kEarthL0[63], 25, 3.16, 4690.48},
      {kEarthL1[0], 628307584999, 0, 0},       {kEarthL1[1], 206059, 2.678235, 6283.07585},
      {kEarthB1[0], 227778, 3.413766, 6283.07585}, {kEarthB1[1], 3806, 3.3706, 12566.1517},
      {kEarthB1[2], 3620, 0, 0},               {kEarthR0[0], 100013989, 0, 0},
      {kEarthR0[1], 1670700, 3.0984635, 6283.07585}, {kEarthR0[39], 26, 4.59, 10447.39},
      {kEarthR4[0], 4, 2.56, 6283.08},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.term.a, row.a);
    EXPECT_NEAR(row.term.b, row.b, 1e-9) << row.a;
    EXPECT_NEAR(row.term.c, row.c, 1e-9) << row.a;
  }
  const std::size_t total = std::size(kEarthL0) + std::size(kEarthL1) + std::size(kEarthL2) +
                            std::size(kEarthL3) + std::size(kEarthL4) + std::size(kEarthB0) +
                            std::size(kEarthB1) + std::size(kEarthB2) + std::size(kEarthB3) +
                            std::size(kEarthB4) + std::size(kEarthR0) + std::size(kEarthR1) +
                            std::size(kEarthR2) + std::size(kEarthR3) + std::size(kEarthR4);
  EXPECT_EQ(total, 207u);
  // Every generated row has its amplitude: an empty row would read as zeros.
  for (const Vsop87Term& term : kEarthL2) EXPECT_NE(term.a, 0.0);
  for (const Vsop87Term& term : kEarthR1) EXPECT_NE(term.a, 0.0);
}

TEST(SunPos2000, ReducedLongitudeLatitudeAndDistanceAtJ2000) {
  double longitude = 0.0, latitude = 0.0, distance = 0.0;
  SunPos2000(JD2000, longitude, latitude, distance);
  // Geometric Sun at J2000.0 on the ecliptic of J2000.0 (ERFA's Earth turned around gives
  // the same to the arcsecond; see the comparison below).
  EXPECT_NEAR(DegreesModulo360(longitude), 280.3779, 1e-3);
  EXPECT_NEAR(latitude / kDegToRad * 3600, 0.0, 1.0);
  EXPECT_NEAR(distance, 0.983328, 2e-6);
  // Before 2000 the reduction toward zero leaves a negative longitude.
  SunPos2000(2448908.5, longitude, latitude, distance);
  EXPECT_LT(longitude, 0.0);
  EXPECT_GT(longitude, -kTwoPi);
}

TEST(XYZSun, LengthIsTheDistanceOfSunPos2000) {
  for (double jd = 2415020.5; jd < 2488070.5; jd += 3001.7) {
    double x = 0.0, y = 0.0, z = 0.0, longitude = 0.0, latitude = 0.0, distance = 0.0;
    XYZSun(jd, x, y, z);
    SunPos2000(jd, longitude, latitude, distance);
    EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), distance, 1e-12) << jd;
  }
}

TEST(XYZSun, AgreesWithErfaEarthFrom1900To2100) {
  const double kMaxAngle = 2.0 * kArcsecToRad;
  double worst = 0.0;
  for (double jd = 2415020.5; jd <= 2488070.5; jd += 73.37) {
    double x = 0.0, y = 0.0, z = 0.0;
    XYZSun(jd, x, y, z);
    double heliocentric[2][3], barycentric[2][3];
    eraEpv00(jd, 0.0, heliocentric, barycentric);
    // The Sun seen from the Earth is the Earth's heliocentric vector turned around.
    double sun[3] = {-heliocentric[0][0], -heliocentric[0][1], -heliocentric[0][2]};
    double ours[3] = {x, y, z};
    const double angle = eraSepp(ours, sun);
    worst = std::max(worst, angle);
    EXPECT_LT(angle, kMaxAngle) << jd;
    // Distances agree to about 1e-6 AU (150 km) with the truncated radius series.
    EXPECT_NEAR(eraPm(ours), eraPm(sun), 3e-6) << jd;
  }
  RecordProperty("worst_arcsec", std::to_string(worst / kArcsecToRad));
}

}  // namespace
}  // namespace qv

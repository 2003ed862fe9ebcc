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
  // First and last rows of series of the distributed file VSOP87B.ear.
  const Row rows[] = {
      {kEarthL0[0], 1.75347045673, 0, 0},
      {kEarthL0[1], 0.03341656453, 4.66925680415, 6283.07584999140},
      {kEarthL0[2], 0.00034894275, 4.62610242189, 12566.15169998280},
      {kEarthL0[622], 0.00000000047, 3.58181693910, 4797.09572892620},
      {kEarthL1[0], 6283.07584999140, 0, 0},
      {kEarthL1[1], 0.00206058863, 2.67823455808, 6283.07584999140},
      {kEarthL2[0], 0.00008721859, 1.07253635559, 6283.07584999140},
      {kEarthL5[0], 0.00000000172, 2.74854172392, 6283.07584999140},
      {kEarthL5[3], 0.00000000005, 1.93829214518, 18849.22754997420},
      {kEarthB0[0], 0.00000279620, 3.19870156017, 84334.66158130829},
      {kEarthB1[0], 0.00227777722, 3.41376620530, 6283.07584999140},
      {kEarthB1[1], 0.00003805678, 3.37063423795, 12566.15169998280},
      {kEarthR0[0], 1.00013988784, 0, 0},
      {kEarthR0[1], 0.01670699632, 3.09846350258, 6283.07584999140},
      {kEarthR5[0], 0.00000000086, 1.21805304895, 6283.07584999140},
      {kEarthR5[1], 0.00000000012, 0.65572878044, 12566.15169998280},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.term.a, row.a);
    EXPECT_EQ(row.term.b, row.b) << row.a;
    EXPECT_EQ(row.term.c, row.c) << row.a;
  }
  const std::size_t total =
      std::size(kEarthL0) + std::size(kEarthL1) + std::size(kEarthL2) + std::size(kEarthL3) +
      std::size(kEarthL4) + std::size(kEarthL5) + std::size(kEarthB0) + std::size(kEarthB1) +
      std::size(kEarthB2) + std::size(kEarthB3) + std::size(kEarthB4) + std::size(kEarthB5) +
      std::size(kEarthR0) + std::size(kEarthR1) + std::size(kEarthR2) + std::size(kEarthR3) +
      std::size(kEarthR4) + std::size(kEarthR5);
  EXPECT_EQ(total, 2564u);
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

// ERFA's Earth (eraEpv00, a fit to DE405 in the ICRS) promises its heliocentric position to
// 13.4 km at worst over 1900-2100 and 4.6 km rms; the complete series, carried into the ICRS,
// must agree to about that. The truncated series of old were 400 km off.
TEST(XYZSun, AgreesWithErfaEarthFrom1900To2100) {
  const double kAUkm = 149597870.7;
  double worst = 0.0, sumOfSquares = 0.0;
  int count = 0;
  for (double jd = 2415020.5; jd <= 2488070.5; jd += 17.37) {
    double x = 0.0, y = 0.0, z = 0.0;
    XYZSun(jd, x, y, z);
    double heliocentric[2][3], barycentric[2][3];
    eraEpv00(jd, 0.0, heliocentric, barycentric);
    // The Sun seen from the Earth is the Earth's heliocentric vector turned around.
    const double offset_km = std::sqrt(std::pow(x + heliocentric[0][0], 2) +
                                       std::pow(y + heliocentric[0][1], 2) +
                                       std::pow(z + heliocentric[0][2], 2)) *
                             kAUkm;
    worst = std::max(worst, offset_km);
    sumOfSquares += offset_km * offset_km;
    ++count;
    // The century around today is where ERFA's fit is best.
    const bool modern = jd > 2433282.5 && jd < 2469807.5;
    EXPECT_LT(offset_km, modern ? 15.0 : 30.0) << jd;
  }
  EXPECT_LT(std::sqrt(sumOfSquares / count), 10.0);
  RecordProperty("worst_km", std::to_string(worst));
}

}  // namespace
}  // namespace qv

/*
 * Tests turning the six coordinate texts of a chart entry into a centre in hours and degrees, and
 * formatting a centre back into those texts. With the second argument of CentreOfEntry true, a
 * 1950.0 equinox is checked against ERFA's IAU 1976 precession matrix, and 2000.0 against the
 * plain reading. Entry fills only the coordinate texts and leaves every other field at its
 * default.
 */
#include "catalogues/chart/chart_entry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "erfa.h"
#include "erfam.h"

namespace qv {
namespace {

ChartEntry Entry(std::string raH, std::string raM, std::string raS, std::string deD, std::string deM,
                 std::string deS) {
  ChartEntry e;
  e.raH = std::move(raH);
  e.raM = std::move(raM);
  e.raS = std::move(raS);
  e.deD = std::move(deD);
  e.deM = std::move(deM);
  e.deS = std::move(deS);
  return e;
}

TEST(ChartEntry, DegreesWrittenMinusZeroAreSouth) {
  // The minus sign is read from the text itself: "-00" is south even though its degrees are zero,
  // and 30 arcminutes give 0.5 degrees.
  EXPECT_DOUBLE_EQ(CentreOfEntry(Entry("0", "0", "0", "-00", "30", "0"), false).de_deg, -0.5);
  EXPECT_DOUBLE_EQ(CentreOfEntry(Entry("0", "0", "0", "+00", "30", "0"), false).de_deg, 0.5);
  EXPECT_DOUBLE_EQ(CentreOfEntry(Entry("0", "0", "0", "-12", "15", "36"), false).de_deg, -(12 + 15 / 60.0 + 36 / 3600.0));
}

TEST(ChartEntry, RightAscensionFromHoursMinutesAndWholeSeconds) {
  EXPECT_DOUBLE_EQ(CentreOfEntry(Entry("5", "34", "31", "22", "0", "52"), false).ra_hours, 5 + 34 / 60.0 + 31 / 3600.0);
}

TEST(ChartEntry, InitialTextsShowTheCentreToWholeSeconds) {
  // 5.575 hours is exactly 5h 34m 30s and -0.25 degrees is -00 15' 00''. The field 20.4 is written
  // as "20" and the limit 17 as "17.0".
  const ChartEntry e = InitialChartEntry(5.575, -0.25, 20.4f, -90.0f, 17.0f);
  EXPECT_EQ(e.raH, "05");
  EXPECT_EQ(e.raM, "34");
  EXPECT_EQ(e.raS, "30");
  EXPECT_EQ(e.deD, "-00");
  EXPECT_EQ(e.deM, "15");
  EXPECT_EQ(e.deS, "00");
  EXPECT_EQ(e.equinox, "2000.0");
  EXPECT_EQ(e.field, "20");
  EXPECT_EQ(e.rot, "-90");
  EXPECT_EQ(e.mag, "17.0");
}

TEST(ChartEntry, Equinox2000IsLeftAsItIs) {
  ChartEntry e = Entry("5", "34", "31", "22", "0", "52");
  const ChartCentre plain = CentreOfEntry(e, false);
  e.equinox = "2000.0";
  const ChartCentre withEquinox = CentreOfEntry(e, true);
  // The results are compared exactly, not within a tolerance: at 2000.0 the equinox step must not
  // change a single bit.
  EXPECT_EQ(withEquinox.ra_hours, plain.ra_hours);
  EXPECT_EQ(withEquinox.de_deg, plain.de_deg);
}

// The precession matrix of ERFA (IAU 1976) takes J2000.0 to the date; its transpose takes a
// position of the date back to J2000.0.
ChartCentre ErfaToJ2000(double ra_hours, double de_deg, double jd) {
  double rp[3][3], v[3], v2000[3];
  eraPmat76(jd, 0.0, rp);
  // Hours become radians through 2 pi / 24, and degrees through ERFA_DD2R.
  eraS2c(ra_hours * ERFA_D2PI / 24.0, de_deg * ERFA_DD2R, v);
  eraTrxp(rp, v, v2000);
  double ra = 0, de = 0;
  eraC2s(v2000, &ra, &de);
  // eraAnp folds the angle into 0 to 2 pi, so the hours come out between 0 and 24.
  return {eraAnp(ra) * 24.0 / ERFA_D2PI, de / ERFA_DD2R};
}

TEST(ChartEntry, Equinox1950IsPrecessedToJ2000AsErfaDoes) {
  struct Case {
    const char *raH, *raM, *raS, *deD, *deM, *deS;
  } cases[] = {{"5", "32", "49", "-05", "25", "0"}, {"23", "50", "0", "+60", "0", "0"}, {"12", "0", "0", "-45", "30", "0"}};
  for (const Case& c : cases) {
    ChartEntry e = Entry(c.raH, c.raM, c.raS, c.deD, c.deM, c.deS);
    const ChartCentre given = CentreOfEntry(e, false);
    e.equinox = "1950.0";
    const ChartCentre ours = CentreOfEntry(e, true);
    // Julian epoch 1950.0, as the dialog takes the equinox.
    const ChartCentre erfa = ErfaToJ2000(given.ra_hours, given.de_deg, 2451545.0 - 50 * 365.25);
    const double cosDe = std::cos(erfa.de_deg * ERFA_DD2R);
    // Hours times 15 * 3600 give arcseconds of RA; cos(Dec) turns them into arcseconds on the sky.
    // Both coordinates must agree within 0.05''.
    EXPECT_NEAR((ours.ra_hours - erfa.ra_hours) * 15 * 3600 * cosDe, 0.0, 0.05) << c.raH;
    EXPECT_NEAR((ours.de_deg - erfa.de_deg) * 3600, 0.0, 0.05) << c.raH;
    // And it moved: half a century of precession is several arcminutes.
    EXPECT_GT(std::fabs(ours.ra_hours - given.ra_hours) * 15 * 60, 5.0);
  }
}

}  // namespace
}  // namespace qv

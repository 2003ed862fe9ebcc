/*
 * Tests parsing of ACT catalogue records, choice of strip files for a field's RA window, and
 * reading a field through those strips. Each record is built as an ActEntry, turned into a text
 * line by fixtures::ActLine, then parsed by ActStar. The strip tests pass the RA window ACTRegions
 * derives to ActStripsForWindow. The field tests write strip files under a temporary root and
 * install a scripted UI, so any prompt for a missing file is recorded rather than shown.
 */
#include "catalogues/act_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "catalogues/act_records.h"
#include "catalogues/act_strips.h"
#include "catalogues/field_query.h"
#include "scripted_catalogue_ui.h"
#include "support/temp_dir.h"
#include "tycho_act_fixture.h"

namespace qv {
namespace {

using fixtures::ActEntry;

// Only position and a VT of 8.25 are set. Every other field keeps ActEntry's defaults, which
// AbsentValues expects to read back as kValueAbsent.
ActEntry Star(double raHours, double deDeg) {
  ActEntry e;
  e.raHours = raHours;
  e.deDeg = deDeg;
  e.vt = 8.25;
  return e;
}

TEST(ActRecords, PositionMotionAndDesignation) {
  // 12h 34m 56.789s and -5° 06' 07.5", so the line's first 27 characters must carry those values
  // in sexagesimal form with the sign on the degrees.
  ActEntry e = Star(12.0 + 34.0 / 60 + 56.789 / 3600, -(5.0 + 6.0 / 60 + 7.5 / 3600));
  e.pmRa = -0.0123;
  e.pmDe = 0.456;
  e.tyc1 = 4711;
  e.tyc2 = 123;
  e.tyc3 = 2;
  const std::string line = fixtures::ActLine(e);
  EXPECT_EQ(line.substr(0, 27), "12 34 56.7890 -05 06 07.500");
  const StarDataType star = ActStar(line, 'V');
  EXPECT_NEAR(star.Ra, e.raHours, 1e-10);
  EXPECT_NEAR(star.De, e.deDeg, 1e-10);
  EXPECT_NEAR(star.pmRa, -0.0123, 1e-7);
  EXPECT_NEAR(star.pmDe, 0.456, 1e-7);
  // The second Tycho number is zero-padded to five digits (123 becomes 00123).
  EXPECT_EQ(star.Design, "TYC 4711-00123-2");
  // A position close below 0 deg keeps its sign.
  EXPECT_NEAR(ActStar(fixtures::ActLine(Star(1.0, -0.5)), 'V').De, -0.5, 1e-10);
}

TEST(ActRecords, AbsentValues) {
  const StarDataType star = ActStar(fixtures::ActLine(Star(1.0, 1.0)), 'V');
  EXPECT_EQ(star.pmRa, kValueAbsent);
  EXPECT_EQ(star.pmDe, kValueAbsent);
  EXPECT_EQ(star.PosErr, kValueAbsent);
  EXPECT_EQ(star.magErr, kValueAbsent);
  EXPECT_EQ(star.colIndx, kValueAbsent);
  EXPECT_EQ(star.NoEntries, 0);
}

// Each axis adds its proper-motion error times 8.75 to its position error: 30 + 17.5 = 47.5 and 40
// + 26.25 = 66.25 mas. Their hypotenuse, about 81.5 mas, is expected as 0.0815 after division by
// 1000.
TEST(ActRecords, PositionErrorAtTheChartEpoch) {
  ActEntry e = Star(1.0, 1.0);
  e.raErr = 30, e.deErr = 40, e.pmRaErr = 2, e.pmDeErr = 3;
  // (30 + 8.75 * 2)^2 + (40 + 8.75 * 3)^2 mas^2.
  EXPECT_NEAR(ActStar(fixtures::ActLine(e), 'V').PosErr,
              std::hypot(30 + 17.5, 40 + 26.25) / 1000, 1e-7);
}

TEST(ActRecords, BandsQualityAndVariability) {
  struct Case {
    const char* what;
    std::optional<double> bt, vt;
    char band, quality, variability;
    float mag, flag;
  };
  const Case cases[] = {
      {"blank quality, B", 9.0, 8.25, 'B', ' ', ' ', 9.0f, 100},
      {"blank quality, V", 9.0, 8.25, 'V', ' ', ' ', 8.25f, 200},
      {"B without BT", std::nullopt, 8.25, 'B', ' ', ' ', 8.25f, 200},
      {"quality 2 and V", 9.0, 8.25, 'V', '2', 'V', 8.25f, 222},
      {"nothing", std::nullopt, std::nullopt, 'B', '1', 'U', 12.0f, 311},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActEntry e = Star(1.0, 1.0);
    e.bt = c.bt;
    e.vt = c.vt;
    e.quality = c.quality;
    e.variability = c.variability;
    const StarDataType star = ActStar(fixtures::ActLine(e), c.band);
    EXPECT_NEAR(star.mag, c.mag, 1e-6);
    EXPECT_EQ(star.Flag, c.flag);
    EXPECT_EQ(star.magErr, kValueAbsent);
  }
}

// A line of 159 spaces with an x after them counts as blank, because the x lies beyond the
// characters examined.
TEST(ActRecords, BlankLinesHoldNoStar) {
  // Only the first 159 characters of a line count.
  EXPECT_TRUE(IsBlankActLine(std::string(159, ' ') + "x"));
  EXPECT_FALSE(IsBlankActLine("  x"));
}

// The strip's RA start becomes hours and minutes in the file name, so 12.5 h gives ACT1230.
TEST(ActStrips, FileNames) {
  EXPECT_EQ(ActStripFile(12.5), "DATA1/ACT1230.DAT");
  EXPECT_EQ(ActStripFile(0.0), "DATA1/ACT0000.DAT");
  EXPECT_EQ(ActStripFile(23.5), "DATA1/ACT2330.DAT");
}

// Collects the starting RA of each half-hour strip that a window opens.
std::vector<double> StripStarts(double raStart, double raEnd) {
  std::vector<double> starts;
  for (const ActStrip& s : ActStripsForWindow(raStart, raEnd)) starts.push_back(s.stripRa);
  return starts;
}

// fieldW for a field at the equator, 1.9 deg high, whose window is ra +- halfHours.
double WidthFor(double halfHours) { return halfHours * 15 * 1.9 * std::cos(std::numbers::pi / 180); }

// 23.95 ± 0.25 h spans 23.7 h to 0.2 h. The start is floored to the strip at 23.5, and the end is
// carried past 24 as 24.2 rather than wrapped. That yields strips 23.5 and 0.0, with the second
// ending at 0.2.
TEST(ActStrips, WindowAcross0h) {
  double raStart = 0, raEnd = 0;
  ACTRegions(23.95, 0.0, WidthFor(0.25), 1.9, raStart, raEnd);  // 23.7 h to 0.2 h
  EXPECT_EQ(raStart, 23.5);
  EXPECT_NEAR(raEnd, 24.2, 1e-9);
  EXPECT_EQ(StripStarts(raStart, raEnd), (std::vector<double>{23.5, 0.0}));
  const std::vector<ActStrip> strips = ActStripsForWindow(raStart, raEnd);
  EXPECT_NEAR(strips[1].raEnd, 0.2, 1e-9);
}

// At +89.5° the window covers all of 0 to 24 h, so each of the 48 half-hour strips is listed
// exactly once, in order.
TEST(ActStrips, PolarFieldReadsEveryStripOnce) {
  double raStart = -1, raEnd = -1;
  ACTRegions(5.0, 89.5, 1.0, 1.0, raStart, raEnd);
  EXPECT_EQ(raStart, 0.0);
  EXPECT_EQ(raEnd, 24.0);
  const std::vector<double> starts = StripStarts(raStart, raEnd);
  ASSERT_EQ(starts.size(), 48u);
  for (int i = 0; i < 48; ++i) EXPECT_EQ(starts[i], 0.5 * i);
}

// 12.6 ± 0.05 h spans 12.55 to 12.65, which lies entirely within the strip starting at 12.5.
TEST(ActStrips, OrdinaryWindows) {
  double raStart = 0, raEnd = 0;
  ACTRegions(12.6, 0.0, WidthFor(0.05), 1.9, raStart, raEnd);
  EXPECT_EQ(raStart, 12.5);
  EXPECT_EQ(StripStarts(raStart, raEnd), (std::vector<double>{12.5}));
  // A window ending on a strip boundary does not open the strip that starts there.
  EXPECT_EQ(StripStarts(10.0, 10.5), (std::vector<double>{10.0}));
  EXPECT_EQ(StripStarts(10.0, 11.2), (std::vector<double>{10.0, 10.5, 11.0}));
}

// ui is declared before installed, so the scripted UI exists when ScopedCatalogueUi takes it and
// outlives the installation.
class ActFieldTest : public ::testing::Test {
 protected:
  testing::TempDir root;
  testing::ScriptedCatalogueUi ui;
  ScopedCatalogueUi installed{ui};

  // Every star sits at +0.5°, and lines end in CRLF so the reader must cope with carriage returns.
  void WriteStrip(const std::string& name, const std::vector<double>& ras) {
    std::string text;
    for (const double ra : ras) text += fixtures::ActLine(Star(ra, 0.5)) + "\r\n";
    root.Write(name, text);
  }
};

// The file names differ in letter case from what ActStripFile gives, yet both strips are expected
// to open. In the second strip, 0.25 stops reading, so the 0.1 written after it is never reached.
TEST_F(ActFieldTest, FieldAcross0hReadsTwoStripsUpToTheWindowEnd) {
  WriteStrip("data1/act2330.dat", {23.55, 23.8, 23.99});
  WriteStrip("data1/ACT0000.dat", {0.05, 0.19, 0.25, 0.1});
  FieldQuery q;
  q.catalog = "*ACT*";
  q.path1 = root.path();
  q.ra = 23.95;
  q.de = 0.0;
  q.fieldW = WidthFor(0.25);
  q.fieldH = 1.9;
  std::vector<double> ras;
  const FieldQueryResult result = ReadFieldStars(q, [&](const StarDataType& s) {
    ras.push_back(std::round(s.Ra * 100) / 100);
  });
  EXPECT_EQ(result.unitsOpened, 2);
  // The first star at or beyond 0.2 h ends the strip.
  EXPECT_EQ(ras, (std::vector<double>{23.55, 23.8, 23.99, 0.05, 0.19}));
  EXPECT_TRUE(ui.prompts.empty());
}

// Neither root holds the strip. The scripted answers decline to skip the first prompt and skip the
// second, giving exactly two prompts, the first of which already names the second root's path.
TEST_F(ActFieldTest, MissingStripPromptNamesTheRootJustTried) {
  testing::TempDir second;
  ui.skipAnswers = {false, true};
  EXPECT_FALSE(OpenACT(root.path(), second.path(), 12.5, 5, 6));
  ASSERT_EQ(ui.prompts.size(), 2u);
  EXPECT_EQ(ui.prompts[0].name, second.path() + "DATA1/ACT1230.DAT");
}

// A leading empty line and a trailing line of spaces surround the one star. ReadACT must pass over
// both, returning that star and then the end.
TEST_F(ActFieldTest, BlankLinesArePassedOver) {
  root.Write("DATA1/ACT0100.DAT", "\n" + fixtures::ActLine(Star(1.1, 2.0)) + "\n   \n");
  ASSERT_TRUE(OpenACT(root.path(), "", 1.0, 0, 0));
  StarDataType star;
  bool end = false;
  ReadACT('V', star, end);
  EXPECT_FALSE(end);
  EXPECT_NEAR(star.Ra, 1.1, 1e-9);
  ReadACT('V', star, end);
  EXPECT_TRUE(end);
  CloseACT();
}

}  // namespace
}  // namespace qv

/*
 * Tests the Tycho reader, which works from an index file and a data file of fixed-length records.
 * ParseField reads numbers from 1-based column ranges. TycRegionFromIndex gives a region's first
 * record and record count. TycStar turns a record into a StarDataType, moving its position by
 * proper motion and choosing the magnitude by band. OpenTYC, ReadTYC and CloseTYC read one
 * region's records through these, and ReadFieldStars reads the regions GscRegionsForField picks
 * for a field. Records and index text come from the tycho_act_fixture helpers.
 */
#include "catalogues/tycho_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "catalogues/field_query.h"
#include "catalogues/fixed_columns.h"
#include "catalogues/tycho_records.h"
#include "scripted_catalogue_ui.h"
#include "support/temp_dir.h"
#include "tycho_act_fixture.h"

namespace qv {
namespace {

using fixtures::TycEntry;

// Columns first to last are read inclusively and counted from 1, so ("12345", 2, 3) reads "23".
// Only signs, points and digits are kept.
TEST(ParseField, KeepsSignsPointsAndDigitsOnly) {
  int code = -1;
  EXPECT_NEAR(ParseField("ab  -12.5 x", 1, 11, code), -12.5, 1e-12);
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(ParseField("1 2.5", 1, 5, code), 12.5, 1e-12);  // stray blanks are dropped
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ParseField("12345", 2, 3, code), 23.0);
  // Text that leaves no number, or one with a sign inside or two points, reads as 0 with a
  // non-zero code.
  for (const char* unreadable : {"      ", "  .   ", "1-2", "1.2.3", "abc"}) {
    SCOPED_TRACE(unreadable);
    EXPECT_EQ(ParseField(unreadable, 1, 6, code), 0.0);
    EXPECT_NE(code, 0);
  }
  // Columns beyond a short record are blank.
  EXPECT_EQ(ParseField("12", 1, 8, code), 12.0);
  EXPECT_EQ(ParseField("12", 5, 8, code), 0.0);
  EXPECT_NE(code, 0);
  EXPECT_EQ(ColumnChar("ab", 3), ' ');
}

// Regions left out of the list hold no records. Region 5 therefore starts right after region 1's
// three records, at 4, and region 9537 follows at 4 + 4 = 8.
TEST(TycIndex, RegionsByTheirFirstRecords) {
  const std::string index = fixtures::TycIndexText({{1, 3}, {2, 0}, {5, 4}, {9537, 2}});
  const auto r1 = TycRegionFromIndex(index, 1);
  ASSERT_TRUE(r1);
  EXPECT_EQ(r1->first, 1);
  EXPECT_EQ(r1->count, 3);
  EXPECT_EQ(TycRegionFromIndex(index, 2)->count, 0);
  EXPECT_EQ(TycRegionFromIndex(index, 5)->first, 4);
  EXPECT_EQ(TycRegionFromIndex(index, 5)->count, 4);
  EXPECT_EQ(TycRegionFromIndex(index, 9537)->first, 8);
  EXPECT_EQ(TycRegionFromIndex(index, 9537)->count, 2);
  // An index cut short, or running backwards, gives no region.
  EXPECT_FALSE(TycRegionFromIndex(index.substr(0, 20), 9537));
  EXPECT_FALSE(TycRegionFromIndex("5\n3\n", 1));
  EXPECT_FALSE(TycRegionFromIndex(index, 0));
}

// Star builds TYC 1-8-1 at the given place in degrees, with VT 9.5 ± 0.02, no BT and no proper
// motion.
TycEntry Star(double raDeg, double deDeg) {
  TycEntry e;
  e.tyc1 = 1;
  e.tyc2 = 8;
  e.tyc3 = 1;
  e.raDeg = raDeg;
  e.deDeg = deDeg;
  e.vt = 9.5;
  e.vtErr = 0.02;
  return e;
}

// The three designation numbers sit in columns 3–14, zero-padded, and come out joined by hyphens.
// RA in degrees becomes hours: 10/15.
TEST(TycRecords, LayoutAndDesignation) {
  const std::string record = fixtures::TycRecord(Star(10, 20));
  ASSERT_EQ(record.size(), kTycRecordLength);
  EXPECT_EQ(record.substr(2, 12), "0001 00008 1");
  const StarDataType star = TycStar(record, 'V');
  EXPECT_EQ(star.Design, "TYC 0001-00008-1");
  EXPECT_NEAR(star.Ra, 10.0 / 15, 1e-12);
  EXPECT_NEAR(star.De, 20.0, 1e-12);
  EXPECT_EQ(star.NoEntries, 0);
}

// With no proper motion the place is not moved: 150 degrees gives exactly 10 h. The RA and Dec
// motions come out with different markers.
TEST(TycRecords, StarWithoutProperMotionKeepsItsPosition) {
  const StarDataType star = TycStar(fixtures::TycRecord(Star(150.0, -30.0)), 'V');
  EXPECT_EQ(star.pmRa, -10000.0f);  // unreadable proper motion in RA
  EXPECT_EQ(star.pmDe, kValueAbsent);
  EXPECT_NEAR(star.Ra, 10.0, 1e-12);
  EXPECT_NEAR(star.De, -30.0, 1e-12);
}

TEST(TycRecords, StarWithProperMotionMovesByEightAndThreeQuarterYears) {
  TycEntry e = Star(150.0, 60.0);
  e.pmRa = 400.0;   // mas/yr, times cos Dec
  e.pmDe = -800.0;  // mas/yr
  const StarDataType star = TycStar(fixtures::TycRecord(e), 'V');
  // Without parallax and radial velocity the star moves uniformly along a straight line
  // tangent to the sphere: direction r0 + 8.75 years x the proper motion vector.
  const double mas = std::numbers::pi / 180 / 3600 / 1000;
  const double a0 = 150.0 * std::numbers::pi / 180, d0 = 60.0 * std::numbers::pi / 180;
  const double years = 8.75, east = 400.0 * mas * years, north = -800.0 * mas * years;
  const double x = std::cos(d0) * std::cos(a0) - east * std::sin(a0) - north * std::sin(d0) * std::cos(a0);
  const double y = std::cos(d0) * std::sin(a0) + east * std::cos(a0) - north * std::sin(d0) * std::sin(a0);
  const double z = std::sin(d0) + north * std::cos(d0);
  EXPECT_NEAR(star.Ra, std::atan2(y, x) * 180 / std::numbers::pi / 15, 1e-11);
  EXPECT_NEAR(star.De, std::atan2(z, std::hypot(x, y)) * 180 / std::numbers::pi, 1e-10);
  // Roughly 3.5" east and 7" south.
  EXPECT_NEAR((star.De - 60.0) * 3600, -7.0, 1e-3);
  // Proper motions in the reader's units: s/yr, not times cos Dec, and "/yr; they turn a
  // little as the star moves.
  EXPECT_NEAR(star.pmRa, 0.4 / 15 / 0.5, 1e-4);
  EXPECT_NEAR(star.pmDe, -0.8, 1e-4);
}

TEST(TycRecords, PositionErrorCarriedToTheChartEpoch) {
  TycEntry e = Star(1, 1);
  e.raErr = 10, e.pmRaErr = 2, e.raCorr = 0.5;
  e.deErr = 10, e.pmDeErr = 1, e.deCorr = 0;
  // The RA variance is σ² + 2tρσσpm + t²σpm² with t = 8.75. Adding the Dec variance gives 757.8125
  // mas², about 27.5 mas, stored in arcseconds.
  const StarDataType star = TycStar(fixtures::TycRecord(e), 'V');
  // 100 + 17.5 * 0.5 * 10 * 2 + 76.5625 * 4, plus 100 + 76.5625 (mas^2).
  EXPECT_NEAR(star.PosErr, std::sqrt(581.25 + 176.5625) / 1000, 1e-7);
}

// The cases show how Flag is built. Its hundreds say where the magnitude came from: 1 for BT, 2
// for VT, 3 for none. Its tens give the quality, or 0 when absent. Its units give the variability:
// blank 0, 'U' 1, 'V' 2, 'W' 3. With no magnitude the star gets 12 and no error.
TEST(TycRecords, BandsQualityAndVariability) {
  struct Case {
    const char* what;
    std::optional<double> bt, vt;
    char band;
    std::optional<int> quality;
    char variability;
    float mag, magErr, flag;
  };
  const Case cases[] = {
      {"V prefers VT although BT exists", 10.5, 9.5, 'V', 1, ' ', 9.5f, 0.02f, 210},
      {"B uses BT", 10.5, 9.5, 'B', 1, ' ', 10.5f, 0.05f, 110},
      {"B without BT uses VT", std::nullopt, 9.5, 'B', 1, ' ', 9.5f, 0.02f, 210},
      {"quality 2 and V", std::nullopt, 9.5, 'V', 2, 'V', 9.5f, 0.02f, 222},
      {"no magnitude", std::nullopt, std::nullopt, 'B', std::nullopt, 'U', 12.0f, kValueAbsent, 301},
      {"W", 10.5, 9.5, 'V', 9, 'W', 9.5f, 0.02f, 293},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TycEntry e = Star(1, 1);
    e.bt = c.bt;
    e.btErr = 0.05;
    e.vt = c.vt;
    e.quality = c.quality;
    e.variability = c.variability;
    const StarDataType star = TycStar(fixtures::TycRecord(e), c.band);
    EXPECT_NEAR(star.mag, c.mag, 1e-6);
    EXPECT_NEAR(star.magErr, c.magErr, 1e-6);
    EXPECT_EQ(star.Flag, c.flag);
  }
}

// The colour index stays absent unless the record gives B−V.
TEST(TycRecords, ColourIndexOrAbsent) {
  TycEntry e = Star(1, 1);
  EXPECT_EQ(TycStar(fixtures::TycRecord(e), 'V').colIndx, kValueAbsent);
  e.bv = -0.125;
  EXPECT_NEAR(TycStar(fixtures::TycRecord(e), 'V').colIndx, -0.125, 1e-6);
}

// ui is declared before installed, so it outlives the installation.
class TychoReaderTest : public ::testing::Test {
 protected:
  testing::TempDir root;
  testing::ScriptedCatalogueUi ui;
  ScopedCatalogueUi installed{ui};

  // Regions 5 and 6: region 5 ends with two "H" records, region 6 holds one star.
  void WriteCatalogue(const std::string& indexName = "CATS/TYC_MAIN.IDX",
                      const std::string& dataName = "CATS/TYC_MAIN.DAT") {
    std::string data;
    for (int tyc2 = 1; tyc2 <= 4; ++tyc2) {
      TycEntry e = Star(10.0 + tyc2, 5.0);
      e.tyc1 = 5;
      e.tyc2 = tyc2;
      if (tyc2 >= 3) e.column268 = 'H';
      data += fixtures::TycRecord(e);
    }
    TycEntry next = Star(20.0, 5.0);
    next.tyc1 = 6;
    data += fixtures::TycRecord(next);
    root.Write(indexName, fixtures::TycIndexText({{5, 4}, {6, 1}}));
    root.Write(dataName, data);
  }
  // OpenTYC sets count from the index, and ReadTYC is given it on each call. "not opened" tells a
  // failed open apart from an empty region.
  std::vector<std::string> ReadRegion(int region, char band = 'V') {
    std::vector<std::string> designs;
    std::int64_t count = -1;
    if (!OpenTYC(root.path(), "", region, 10, 20, count)) return {"not opened"};
    StarDataType star;
    bool end = false;
    for (ReadTYC(band, star, count, end); !end; ReadTYC(band, star, count, end))
      designs.push_back(star.Design);
    CloseTYC();
    return designs;
  }
};

// Region 7 is missing from the list but still opens, with no stars. Regions 0 and 9538 do not
// open.
TEST_F(TychoReaderTest, HRecordsAtTheEndOfARegionAreNotDeliveredNorReadPast) {
  WriteCatalogue();
  EXPECT_EQ(ReadRegion(5), (std::vector<std::string>{"TYC 0005-00001-1", "TYC 0005-00002-1"}));
  EXPECT_EQ(ReadRegion(6), (std::vector<std::string>{"TYC 0006-00008-1"}));
  EXPECT_EQ(ReadRegion(7), (std::vector<std::string>{}));
  EXPECT_EQ(ReadRegion(0), (std::vector<std::string>{"not opened"}));
  EXPECT_EQ(ReadRegion(9538), (std::vector<std::string>{"not opened"}));
}

TEST_F(TychoReaderTest, FilesFoundWhateverTheCaseOfTheirNames) {
  WriteCatalogue("cats/tyc_main.idx", "cats/tyc_main.dat");
  EXPECT_EQ(ReadRegion(6), (std::vector<std::string>{"TYC 0006-00008-1"}));
}

// The scripted UI has no answers, so the prompt skips and OpenTYC fails after asking once. The
// path it asks for is built on the second root.
TEST_F(TychoReaderTest, MissingIndexPromptNamesTheSecondRoot) {
  testing::TempDir second;
  std::int64_t count = 0;
  EXPECT_FALSE(OpenTYC(root.path(), second.path(), 6, 10, 20, count));
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].name, second.path() + "CATS/TYC_MAIN.IDX");
}

// With the data file missing, the region still opens with the index's count of 3, and the first
// read ends it.
TEST_F(TychoReaderTest, MissingDataFileGivesARegionWithoutStars) {
  root.Write("CATS/TYC_MAIN.IDX", fixtures::TycIndexText({{6, 3}}));
  std::int64_t count = 0;
  ASSERT_TRUE(OpenTYC(root.path(), "", 6, 0, 0, count));
  EXPECT_EQ(count, 3);
  StarDataType star;
  bool end = false;
  ReadTYC('V', star, count, end);
  EXPECT_TRUE(end);
  CloseTYC();
}

// The star is placed at 3 degrees RA, which is 0.2 h, and 2 degrees Dec, the centre of the field.
// The region number comes from GscRegionsForField, so it is the one the query reads.
TEST_F(TychoReaderTest, FieldQueryReadsTheVisibleRegions) {
  // Region 1 lies at the equator near 0 h; a star of it in the data file.
  const std::vector<int> regions = GscRegionsForField(0.2, 2.0, 1.0, 1.0);
  ASSERT_FALSE(regions.empty());
  const int region = regions.front();
  TycEntry e = Star(3.0, 2.0);
  e.tyc1 = region;
  root.Write("CATS/TYC_MAIN.IDX", fixtures::TycIndexText({{region, 1}}));
  root.Write("CATS/TYC_MAIN.DAT", fixtures::TycRecord(e));
  FieldQuery q;
  q.catalog = "*TYC*";
  q.path1 = root.path();
  q.ra = 0.2;
  q.de = 2.0;
  q.fieldW = q.fieldH = 1.0;
  std::vector<StarDataType> stars;
  const FieldQueryResult result = ReadFieldStars(q, [&](const StarDataType& s) { stars.push_back(s); });
  EXPECT_TRUE(result.catalogueSupported);
  // One unit is opened for each region the field covers, even those with no index entry.
  EXPECT_EQ(result.unitsOpened, static_cast<int>(regions.size()));
  ASSERT_EQ(stars.size(), 1u);
  // With no proper motion the star keeps its catalogue RA of 3/15 h.
  EXPECT_NEAR(stars[0].Ra, 0.2, 1e-12);
}

}  // namespace
}  // namespace qv

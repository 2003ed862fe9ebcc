#include "catalogues/region_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "catalogues/angular_distance.h"
#include "catalogues/gsc_zones.h"
#include "platform/base/program_end.h"
#include "platform/host/files.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

struct TextRegion {
  int region, depth;
  double raLo, raHi, deLo, deHi;
};

// The published table the shipped REGIONS.DAT is built from.
std::vector<TextRegion> ReadRegionsText() {
  std::ifstream input(std::string(QUELVARA_SOURCE_DIR) + "/data/gsc/regions.txt");
  std::vector<TextRegion> regions;
  std::string line;
  while (std::getline(input, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    TextRegion r;
    int large;
    std::string dir;
    fields >> r.region >> large >> r.depth >> dir >> r.raLo >> r.raHi >> r.deLo >> r.deHi;
    regions.push_back(r);
  }
  return regions;
}

std::vector<RegionRec> ShippedTable() {
  const auto bytes = ReadWholeFile(std::string(QUELVARA_SOURCE_DIR) + "/data/REGIONS.DAT");
  return bytes ? ParseRegionRecords(*bytes) : std::vector<RegionRec>{};
}

double DistanceDeg(double ra1Deg, double de1, double ra2Deg, double de2) {
  return AngularDistance(ra1Deg / 15, de1, ra2Deg / 15, de2) * 180 / std::numbers::pi;
}

TEST(RegionsDat, MatchesThePublishedRegionTable) {
  const std::vector<TextRegion> text = ReadRegionsText();
  const std::vector<RegionRec> table = ShippedTable();
  ASSERT_EQ(text.size(), static_cast<std::size_t>(kMaxGSCRegion));
  ASSERT_EQ(table.size(), text.size());
  int regionsOutsideTheirCircle = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const TextRegion& t = text[i];
    const RegionRec& r = table[i];
    ASSERT_EQ(t.region, static_cast<int>(i) + 1);
    const double raC = (t.raLo + t.raHi) / 2, deC = (t.deLo + t.deHi) / 2;
    EXPECT_NEAR(r.raDeg, raC, 1e-4) << "region " << t.region;
    EXPECT_NEAR(r.deDeg, deC, 1e-5) << "region " << t.region;
    EXPECT_GE(r.n, 1);
    EXPECT_LE(r.n, t.depth) << "region " << t.region;
    // The field query relies on every region lying within 5.3/n degrees of its centre:
    // check its corners and the middles of its edges.
    const double radius = 5.3 / r.n;
    for (double ra : {t.raLo, raC, t.raHi})
      for (double de : {t.deLo, deC, t.deHi})
        if (DistanceDeg(r.raDeg, r.deDeg, ra, de) > radius) ++regionsOutsideTheirCircle;
  }
  EXPECT_EQ(regionsOutsideTheirCircle, 0);
  // Regions that fit their depth's circle keep it as code; wide ones get a lower code.
  EXPECT_EQ(table[4661].n, 4);  // region 4662, a quarter of the polar cap
  EXPECT_EQ(table[4614].n, 2);  // region 4615: 30 deg of RA at Dec 82.5 to 84.4
}

TEST(RegionVisible, NumbersOutsideTheCatalogueAreNotVisible) {
  const std::vector<RegionRec> table = ShippedTable();
  EXPECT_FALSE(RegionVisibleIn(table, 0, 0.0, 1.0, 1.0, 1.0));
  EXPECT_FALSE(RegionVisibleIn(table, 9538, 0.0, 1.0, 1.0, 1.0));
  EXPECT_FALSE(RegionVisible(0, 0.0, 1.0, 1.0, 1.0));
  EXPECT_FALSE(RegionVisible(9538, 0.0, -89.0, 1.0, 1.0));
  EXPECT_TRUE(RegionVisible(1, 0.08, 1.25, 1.0, 1.0));  // region 1 at its own centre
}

TEST(RegionVisible, UsesTheRegionsOwnRadius) {
  // Region 4662 (RA 330..360 deg, Dec 88.125..90) has its centre at RA 23 h, Dec 89.0625 and
  // code 4: it is visible while a field is closer than 5.3/4 deg plus the field size.
  const std::vector<RegionRec> table = ShippedTable();
  const RegionRec& cap = table[4661];
  const double reach = 5.3 / cap.n + 0.1;  // radius plus the size of a 0.1-degree field
  // Along the meridian of its centre, towards the equator.
  EXPECT_TRUE(RegionVisibleIn(table, 4662, 23.0, cap.deDeg - (reach - 0.01), 0.1, 0.1));
  EXPECT_FALSE(RegionVisibleIn(table, 4662, 23.0, cap.deDeg - (reach + 0.01), 0.1, 0.1));
  // A wider field reaches farther.
  EXPECT_TRUE(RegionVisibleIn(table, 4662, 23.0, cap.deDeg - (reach + 0.01), 0.2, 0.2));
}

TEST(RegionTable, MissingFileEndsTheProgram) {
  testing::TempDir dir;
  try {
    RequireRegionTable({dir.path() + "REGIONS.DAT", dir.path() + "data/REGIONS.DAT"});
    FAIL() << "a missing REGIONS.DAT must end the program";
  } catch (const ProgramEnd& end) {
    EXPECT_STREQ(end.what(), "Cannot open file REGIONS.DAT.");
    EXPECT_EQ(end.exitCode(), 0);
  }
  // A file too short to hold every region is no better than none.
  dir.Write("REGIONS.DAT", std::string(9 * 100, '\0'));
  EXPECT_THROW(RequireRegionTable({dir.path() + "REGIONS.DAT"}), ProgramEnd);
}

TEST(RegionTable, CurrentDirectoryComesFirstAndNamesAreFoundWhateverTheirCase) {
  testing::TempDir dir;
  std::string file;
  for (int region = 1; region <= kMaxGSCRegion; ++region)
    file += EncodeRegionRecord({static_cast<float>(region), -1.5f, 2});
  dir.Write("regions.dat", file);
  testing::CurrentDirectoryScope inDir(dir.path());
  const std::vector<std::string> candidates = RegionsFileCandidates();
  ASSERT_FALSE(candidates.empty());
  EXPECT_EQ(candidates.front(), "REGIONS.DAT");
  const std::vector<RegionRec> table = RequireRegionTable(candidates);
  ASSERT_EQ(table.size(), static_cast<std::size_t>(kMaxGSCRegion));
  EXPECT_EQ(table[41].raDeg, 42.0f);
  EXPECT_EQ(table[41].deDeg, -1.5f);
  EXPECT_EQ(table[41].n, 2);
}

TEST(RegionTable, RecordsAreNineBytesLittleEndian) {
  const std::string bytes = EncodeRegionRecord({1.0f, -2.0f, 3});
  EXPECT_EQ(bytes, std::string("\x00\x00\x80\x3f\x00\x00\x00\xc0\x03", 9));
  // A trailing partial record is left out.
  EXPECT_EQ(ParseRegionRecords(bytes + bytes.substr(0, 5)).size(), 1u);
}

}  // namespace
}  // namespace qv

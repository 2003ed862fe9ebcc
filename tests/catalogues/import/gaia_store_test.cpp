// The Gaia DR3 store: built from generated bulk files, a field read from it holds the same
// stars as a scan of the files (at cell edges, across 0 h, at the poles), carried to 2026.0
// as ERFA carries them; built in parts, extended, damaged and failed builds.
#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "catalogues/catalogue_selection.h"
#include "catalogues/catalogue_ui.h"
#include "catalogues/field_query.h"
#include "catalogues/gaia_store.h"
#include "catalogues/healpix_cells.h"
#include "catalogues/import/catalog_tool.h"
#include "catalogues/import/gaia_store_build.h"
#include "core/angle_units.h"
#include "gaia_bulk_fixture.h"
#include "platform/host/files.h"
#include "reduction/position_propagation.h"
#include "catalogues/scripted_catalogue_ui.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using fixture::BulkStar;
namespace fs = std::filesystem;

// Julian Dates of the epochs 2000.0, 2016.0 and 2026.0.
constexpr double kJd2000 = 2451545.0;
constexpr double kJd2016 = 2451545.0 + 16 * 365.25;
constexpr double kJd2026 = 2451545.0 + 26 * 365.25;
constexpr double kLimit = 18.0;
// Stars generated for the suite (the benchmark builds two and five million).
constexpr std::uint64_t kSuiteStars = 120'000;

struct Place {
  double ra = 0;   // degrees
  double dec = 0;  // degrees
};

// The star's place at the Julian Date `jd` by ERFA's space motion from its 2016.0 values
// (no radial velocity: the store keeps none).
Place ErfaPlace(const BulkStar& s, double jd) {
  if (!s.pmra || !s.pmdec) return {*s.ra, *s.dec};
  const double dec = *s.dec * kDegToRad;
  double ra2 = 0, dec2 = 0, pmr2 = 0, pmd2 = 0, px2 = 0, rv2 = 0;
  eraPmsafe(*s.ra * kDegToRad, dec, *s.pmra * kMasToRad / std::cos(dec), *s.pmdec * kMasToRad,
            std::max(s.parallax.value_or(0.0), 0.0) / 1000.0, 0.0, kJd2016, 0.0, jd, 0.0, &ra2,
            &dec2, &pmr2, &pmd2, &px2, &rv2);
  return {ra2 / kDegToRad, dec2 / kDegToRad};
}

// The angle between two places (degrees), exact to far below a microarcsecond: ERFA's.
double DistanceDeg(double ra1, double dec1, double ra2, double dec2) {
  return eraSeps(ra1 * kDegToRad, dec1 * kDegToRad, ra2 * kDegToRad, dec2 * kDegToRad) / kDegToRad;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

import::GaiaBuildOutcome Build(const std::vector<std::string>& inputs, const std::string& dir,
                               std::uint64_t partStars = 8'000'000) {
  import::GaiaBuildOptions options;
  options.inputs = inputs;
  options.storeDirectory = dir;
  options.partStars = partStars;
  return import::BuildGaiaStore(options, {});
}

// The stars the field query delivers for a field of `sizeDeg` about (ra, dec degrees).
std::vector<StarDataType> ReadField(const std::string& dir, double ra, double dec, double sizeDeg) {
  FieldQuery query;
  query.catalog = std::string(kMaskGaia3);
  query.path1 = dir;
  query.ra = ra / 15.0;
  query.de = dec;
  query.fieldW = query.fieldH = sizeDeg;
  std::vector<StarDataType> stars;
  ReadFieldStars(query, [&stars](const StarDataType& star) { stars.push_back(star); });
  return stars;
}

class GaiaStoreTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testing::TempDir;
    stars_ = new std::vector<BulkStar>(fixture::GenerateSkyStars(kSuiteStars, 2016));
    // Three files as the archive cuts them, the middle one not gzipped (an extract).
    const std::size_t third = stars_->size() / 3;
    const std::vector<BulkStar> a(stars_->begin(), stars_->begin() + third);
    const std::vector<BulkStar> b(stars_->begin() + third, stars_->begin() + 2 * third);
    const std::vector<BulkStar> c(stars_->begin() + 2 * third, stars_->end());
    files_ = new std::vector<std::string>{dir_->path() + "GaiaSource_000000-003111.csv.gz",
                                          dir_->path() + "extract.csv",
                                          dir_->path() + "GaiaSource_003112-005263.csv.gz"};
    ASSERT_TRUE(fixture::WriteGaiaBulkFile((*files_)[0], a));
    ASSERT_TRUE(fixture::WriteGaiaBulkFile((*files_)[1], b, false));
    ASSERT_TRUE(fixture::WriteGaiaBulkFile((*files_)[2], c));
    fs::create_directory(dir_->path() + "store");
    outcome_ = new import::GaiaBuildOutcome(Build(*files_, dir_->path() + "store"));
  }
  static void TearDownTestSuite() {
    delete outcome_;
    delete files_;
    delete stars_;
    delete dir_;
  }
  static std::string Store() { return dir_->path() + "store"; }

  // Compares the field of `sizeDeg` square about (ra, dec) read from the store with a scan
  // of the generated stars within its circumscribed circle, the widest the query promises:
  // the same stars, the same places at 2000.0 (0.1 mas), the same G.
  static void ExpectFieldMatchesScan(double ra, double dec, double sizeDeg) {
    const double radius = sizeDeg / std::sqrt(2.0);
    constexpr double kRimDeg = 1.0 / 3.6e6;  // stars within 1 mas of the rim count on neither side
    std::vector<std::pair<Place, double>> expected;
    for (const BulkStar& s : *stars_) {
      if (!s.ra || !s.g || *s.g > kLimit) continue;
      const Place p = ErfaPlace(s, kJd2000);
      const double d = DistanceDeg(ra, dec, p.ra, p.dec);
      if (d < radius - kRimDeg) expected.push_back({p, *s.g});
    }
    std::vector<StarDataType> found;
    for (const StarDataType& star : ReadField(Store(), ra, dec, sizeDeg)) {
      const double d = DistanceDeg(ra, dec, star.Ra * 15.0, star.De);
      if (d < radius - kRimDeg) found.push_back(star);
      ASSERT_EQ(star.Design.size(), 16u);
    }
    ASSERT_EQ(found.size(), expected.size()) << "field " << ra << " " << dec;
    EXPECT_GT(expected.size(), 3u) << "field " << ra << " " << dec << " holds too few stars to tell";
    for (const auto& [place, g] : expected) {
      const auto match = std::find_if(found.begin(), found.end(), [&](const StarDataType& star) {
        return DistanceDeg(place.ra, place.dec, star.Ra * 15.0, star.De) * 3.6e6 < 0.1 &&
               std::fabs(star.mag - g) < 0.0006;
      });
      ASSERT_NE(match, found.end()) << "a star at " << place.ra << " " << place.dec << " is missing";
    }
  }

  static testing::TempDir* dir_;
  static std::vector<BulkStar>* stars_;
  static std::vector<std::string>* files_;
  static import::GaiaBuildOutcome* outcome_;
};

testing::TempDir* GaiaStoreTest::dir_ = nullptr;
std::vector<BulkStar>* GaiaStoreTest::stars_ = nullptr;
std::vector<std::string>* GaiaStoreTest::files_ = nullptr;
import::GaiaBuildOutcome* GaiaStoreTest::outcome_ = nullptr;

TEST_F(GaiaStoreTest, TheSummaryCountsEveryRow) {
  ASSERT_TRUE(outcome_->ok) << outcome_->error;
  std::uint64_t noG = 0, fainter = 0, kept = 0;
  for (const BulkStar& s : *stars_) {
    if (!s.g) ++noG;
    else if (*s.g > kLimit) ++fainter;
    else ++kept;
  }
  const import::GaiaBuildSummary& s = outcome_->summary;
  EXPECT_EQ(s.filesRead, 3u);
  EXPECT_EQ(s.rows, stars_->size());
  EXPECT_EQ(s.noMagnitude, noG);
  EXPECT_EQ(s.fainter, fainter);
  EXPECT_EQ(s.added, kept);
  EXPECT_EQ(s.storeStars, kept);
  EXPECT_EQ(s.repeated, 0u);
  EXPECT_EQ(s.magnitudeLimit, kLimit);
  EXPECT_EQ(s.storeBytes, fs::file_size(Store() + "/GAIA3.DAT"));
  // The index costs 1.5 MB; the stars 20 bytes each.
  EXPECT_EQ(s.storeBytes - kGaiaHeaderBytes - GaiaIndexBytes() - 20 * kept,
            FileBytes(Store() + "/GAIA3.DAT").size() - kGaiaHeaderBytes - GaiaIndexBytes() - 20 * kept);
  // Nothing of the build is left beside the store.
  EXPECT_EQ(std::distance(fs::directory_iterator(Store()), fs::directory_iterator()), 1);
}

TEST_F(GaiaStoreTest, AFieldHoldsTheStarsOfAScanOfTheFiles) {
  ASSERT_TRUE(outcome_->ok) << outcome_->error;
  struct Field {
    const char* what;
    double ra, dec;
  };
  std::vector<Field> fields = {{"across 0 h", 0.1, 3.0},        {"across 0 h, the other side", 359.8, -4.0},
                               {"at the north pole", 0.0, 90.0}, {"near the north pole", 200.0, 89.6},
                               {"at the south pole", 77.0, -90.0}, {"near the south pole", 10.0, -89.3}};
  // Fields centred on corners and edges of cells near 0 h (where the stars crowd).
  for (const std::int64_t cell : {HealpixCell(7, DirectionOf(0.5, 1.0)), HealpixCell(7, DirectionOf(359.5, -6.0))}) {
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.5}}) {
      const UnitVector v = HealpixCellPoint(7, cell, x, y);
      fields.push_back({"on a cell's outline", std::atan2(v[1], v[0]) / kDegToRad, std::asin(v[2]) / kDegToRad});
    }
  }
  for (const Field& f : fields) {
    SCOPED_TRACE(f.what);
    ExpectFieldMatchesScan(f.ra, f.dec, 1.0);
  }
  // A wide field over the sparse rest of the sky.
  ExpectFieldMatchesScan(123.0, 45.0, 8.0);
}

TEST(GaiaStore, AFastStarThatMovedOutOfTheFieldSince2000IsFound) {
  // A field 1 degree square about 0h +30 (a circumscribed circle of 0.7071 degrees): a star
  // east of it moving 8''/yr east lies 0.7071 + 0.02 degrees from the centre in 2016.0 and
  // 0.0356 degrees nearer in 2000.0.
  testing::TempDir dir;
  const double edge = 1.0 / std::sqrt(2.0);
  BulkStar fast;
  fast.sourceId = 1;
  fast.ra = (edge + 0.02) / std::cos(30.0 * kDegToRad);
  fast.dec = 30.0;
  fast.g = 9;
  fast.pmra = 8000;
  fast.pmdec = 0;
  fast.parallax = 300;
  BulkStar still = fast;  // the same place without motion: outside in 2000.0 too
  still.sourceId = 2;
  still.pmra.reset();
  still.pmdec.reset();
  still.g = 10;
  ASSERT_TRUE(fixture::WriteGaiaBulkFile(dir.path() + "fast.csv.gz", {fast, still}));
  ASSERT_TRUE(Build({dir.path() + "fast.csv.gz"}, dir.path()).ok);
  int inside = 0;
  for (const StarDataType& star : ReadField(dir.path(), 0.0, 30.0, 1.0)) {
    if (DistanceDeg(0.0, 30.0, star.Ra * 15, star.De) <= edge) {
      ++inside;
      EXPECT_EQ(star.mag, 9.0f);
    }
  }
  EXPECT_EQ(inside, 1);
}

TEST_F(GaiaStoreTest, PlacesAt2026AreErfasWithinAFifthOfAMilliarcsecond) {
  ASSERT_TRUE(outcome_->ok) << outcome_->error;
  // The stars of a field as the program carries them to a frame of 2026.0: from the 2000.0
  // place the field query gives, by PosEpoch, as the reference stars of a frame are carried.
  int compared = 0;
  for (const auto& [ra, dec] : {std::pair{0.2, 1.0}, {45.0, 89.5}, {300.0, -89.4}}) {
    // The generated stars that can lie in the field, with ERFA's places at 2000.0.
    std::vector<std::pair<const BulkStar*, Place>> sources;
    for (const BulkStar& s : *stars_) {
      if (s.ra && s.g && DistanceDeg(ra, dec, *s.ra, *s.dec) < 1.5) sources.push_back({&s, ErfaPlace(s, kJd2000)});
    }
    for (const StarDataType& star : ReadField(Store(), ra, dec, 2.0)) {
      if (std::fabs(star.pmRa) >= 100) continue;
      double raHours = star.Ra, de = star.De;
      float parallax = 0, pmRa = star.pmRa, pmDe = star.pmDe, radial = 0;
      PosEpoch(2000.0, 2026.0, raHours, de, parallax, pmRa, pmDe, radial);
      // The generated star it came from: the one whose 2000.0 place ERFA puts there.
      const auto source = std::find_if(sources.begin(), sources.end(), [&](const auto& candidate) {
        return DistanceDeg(candidate.second.ra, candidate.second.dec, star.Ra * 15, star.De) * 3.6e6 < 0.1;
      });
      ASSERT_NE(source, sources.end());
      const BulkStar& s = *source->first;
      if (s.pmra && std::hypot(*s.pmra, *s.pmdec) > 1000) continue;  // ordinary stars
      const Place erfa = ErfaPlace(s, kJd2026);
      EXPECT_LT(DistanceDeg(erfa.ra, erfa.dec, raHours * 15, de) * 3.6e6, 0.2) << star.Design;
      ++compared;
    }
  }
  EXPECT_GT(compared, 100);
}

TEST_F(GaiaStoreTest, BuildingInPartsOrExtendingGivesTheSameStore) {
  ASSERT_TRUE(outcome_->ok) << outcome_->error;
  const std::string whole = FileBytes(Store() + "/GAIA3.DAT");
  testing::TempDir other;
  // Parts of 5000 stars on disc, merged.
  ASSERT_TRUE(Build(*files_, other.path(), 5000).ok);
  EXPECT_EQ(FileBytes(other.path() + "GAIA3.DAT"), whole);
  // One file, then the two others as an extension.
  testing::TempDir extended;
  ASSERT_TRUE(Build({(*files_)[0]}, extended.path()).ok);
  const import::GaiaBuildOutcome second = Build({(*files_)[1], (*files_)[2]}, extended.path(), 7000);
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(FileBytes(extended.path() + "GAIA3.DAT"), whole);
  EXPECT_EQ(second.summary.storeStars, outcome_->summary.storeStars);
  // A file the store holds is left out; the same stars under another name are not added twice.
  fs::copy_file((*files_)[0], extended.path() + "copy.csv.gz");
  const import::GaiaBuildOutcome again = Build({(*files_)[0], extended.path() + "copy.csv.gz"}, extended.path());
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.summary.filesAlreadyStored, 1u);
  EXPECT_EQ(again.summary.filesRead, 1u);
  EXPECT_EQ(again.summary.added, 0u);
  EXPECT_GT(again.summary.repeated, 1000u);
  EXPECT_EQ(again.summary.storeStars, outcome_->summary.storeStars);
}

TEST_F(GaiaStoreTest, AFailedBuildKeepsTheOldStore) {
  ASSERT_TRUE(outcome_->ok) << outcome_->error;
  testing::TempDir work;
  ASSERT_TRUE(Build({(*files_)[0]}, work.path()).ok);
  const std::string before = FileBytes(work.path() + "GAIA3.DAT");
  // A gzipped file cut short, a row with a word for a number, a UCAC4 table, no table, a
  // missing file, another limit than the store's.
  const std::string gz = FileBytes((*files_)[2]);
  const std::string cut = work.Write("GaiaSource_cut.csv.gz", gz.substr(0, gz.size() / 2));
  std::string text = FileBytes((*files_)[1]);
  text.replace(text.find(",1.02,") + 6, 2, "xx");
  const std::string bad = work.Write("bad.csv", text);
  const std::string ucac = work.Write("ucac.csv", "UCAC4,RAJ2000,DEJ2000,pmRA,pmDE,f.mag,a.mag\n001-000001,1,-89.9,1,1,12,12\n");
  const std::string empty = work.Write("empty.csv", "# nothing\n");
  struct Case {
    std::string file;
    std::optional<double> limit;
    const char* says;
  };
  const Case cases[] = {{cut, {}, "cut short"},
                        {bad, {}, "is not a number"},
                        {ucac, {}, "UCAC4 table"},
                        {empty, {}, "no header line"},
                        {work.path() + "missing.csv.gz", {}, "cannot open"},
                        {(*files_)[1], 16.0, "holds the stars to G 18.00"}};
  for (const Case& c : cases) {
    import::GaiaBuildOptions options;
    options.inputs = {c.file, (*files_)[2]};
    options.storeDirectory = work.path();
    options.magnitudeLimit = c.limit;
    options.partStars = 10000;  // parts on disc, which must go too
    const import::GaiaBuildOutcome failed = import::BuildGaiaStore(options, {});
    EXPECT_FALSE(failed.ok) << c.file;
    EXPECT_NE(failed.error.find(c.says), std::string::npos) << failed.error;
    EXPECT_EQ(FileBytes(work.path() + "GAIA3.DAT"), before) << c.file;
    for (const fs::directory_entry& entry : fs::directory_iterator(work.path()))
      EXPECT_EQ(entry.path().string().find("GAIA3.DAT."), std::string::npos) << entry.path();
  }
}

TEST_F(GaiaStoreTest, ADamagedStoreGivesNoStarsAndIsNotExtended) {
  ASSERT_TRUE(outcome_->ok) << outcome_->error;
  testing::TempDir work;
  const std::string whole = FileBytes(Store() + "/GAIA3.DAT");
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The index entry of the cell at the north pole points far beyond the stars.
  const std::int64_t pole = HealpixCell(kGaiaCellLevel, {0, 0, 1});
  std::string badIndex = whole;
  badIndex[kGaiaHeaderBytes + 8 * static_cast<std::size_t>(pole) + 7] = '\x7f';
  const std::size_t intact = ReadField(Store(), 0.0, 90.0, 1.0).size();
  // A field beside the pole, whose cells are whole, keeps all its stars under the damaged index.
  const std::size_t beside = ReadField(Store(), 0.0, 88.0, 1.0).size();
  const Case cases[] = {{"cut short", whole.substr(0, whole.size() - 7)},
                        {"not a store", std::string(whole.size(), 'x')},
                        {"empty", ""},
                        {"an index beyond the stars", badIndex}};
  for (const Case& c : cases) {
    work.Write("GAIA3.DAT", c.bytes);
    // The field gives the stars of the cells that are whole, if any, and the damage is told
    // once (not taken for a missing disc).
    testing::ScriptedCatalogueUi ui;
    const ScopedCatalogueUi installed(ui);
    EXPECT_LT(ReadField(work.path(), 0.0, 90.0, 1.0).size(), intact) << c.what;
    EXPECT_TRUE(ui.prompts.empty()) << c.what;
    ASSERT_EQ(ui.damagedFiles.size(), 1u) << c.what;
    EXPECT_EQ(ui.damagedFiles[0].name, "GAIA3.DAT") << c.what;
    if (c.bytes == badIndex) EXPECT_EQ(ReadField(work.path(), 0.0, 88.0, 1.0).size(), beside);
    const import::GaiaBuildOutcome extended = Build({(*files_)[0]}, work.path());
    EXPECT_FALSE(extended.ok) << c.what;
    EXPECT_NE(extended.error.find("--new"), std::string::npos) << extended.error;
    EXPECT_EQ(FileBytes(work.path() + "GAIA3.DAT"), c.bytes) << c.what;
  }
  // --new builds it afresh.
  import::GaiaBuildOptions options;
  options.inputs = {(*files_)[0]};
  options.storeDirectory = work.path();
  options.fresh = true;
  EXPECT_TRUE(import::BuildGaiaStore(options, {}).ok);
  EXPECT_FALSE(ReadField(work.path(), 0.0, 90.0, 1.0).empty());
}

TEST_F(GaiaStoreTest, TheCommandBuildsFromADirectoryWithAProgressBarAndASummary) {
  testing::TempDir work;
  fs::create_directory(work.path() + "gaia_source");
  fs::copy_file((*files_)[0], work.path() + "gaia_source/GaiaSource_000000-003111.csv.gz");
  fs::copy_file((*files_)[2], work.path() + "gaia_source/GaiaSource_003112-005263.csv.gz");
  work.Write("gaia_source/_MD5SUM.txt", "0 x\n");
  std::ostringstream out, err;
  EXPECT_EQ(import::RunCatalogTool({"build", work.path() + "gaia_source", "-o", work.path(), "--mag-limit", "15"},
                                   out, err, true),
            0)
      << err.str();
  EXPECT_NE(out.str().find("bytes a star"), std::string::npos) << out.str();
  EXPECT_TRUE(std::regex_search(out.str(), std::regex("files read +2\n"))) << out.str();
  EXPECT_NE(out.str().find("to G 15.00"), std::string::npos) << out.str();
  EXPECT_NE(err.str().find("] 100%"), std::string::npos) << err.str();
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const Case cases[] = {{{"build"}, 2, "at least one"},
                        {{"build", "x.csv", "--mag-limit", "bright"}, 2, "--mag-limit needs"},
                        {{"build", "x.csv", "--fast"}, 2, "\"--fast\" is not an option"},
                        {{"build", work.path() + "nothing.csv", "-o", work.path()}, 1, "cannot open"}};
  for (const Case& c : cases) {
    std::ostringstream o, e;
    EXPECT_EQ(import::RunCatalogTool(c.args, o, e, false), c.status) << e.str();
    EXPECT_NE(e.str().find(c.says), std::string::npos) << e.str();
  }
}

}  // namespace
}  // namespace qv

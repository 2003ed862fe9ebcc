// UCAC4 as distributed, read from zone files that tests/catalogues/ucac4_writer.py writes from
// the published record layout (run by Debian's /usr/bin/python3). The same stars, as the
// VizieR extract the script also writes and the import turns into a text catalogue, are the
// reference for the field queries.
#include "catalogues/ucac4_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "catalogues/angular_distance.h"
#include "catalogues/catalogue_ui.h"
#include "catalogues/field_query.h"
#include "catalogues/import/catalogue_import_file.h"
#include "catalogues/ucac4_records.h"
#include "catalogues/ucac4_supplement.h"
#include "core/angle_units.h"
#include "scripted_catalogue_ui.h"
#include "support/recording_shell.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;


// The copy the script writes, once for all tests; damaged copies start from it.
class Ucac4Copy : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testing::TempDir();
    const std::string command = std::string("/usr/bin/python3 ") + QUELVARA_SOURCE_DIR +
                                "/tests/catalogues/ucac4_writer.py " + dir_->path();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::string Root() { return dir_->path(); }

  struct Field {
    std::string name;
    double ra_deg, de_deg, w_deg, h_deg;
  };
  static std::vector<Field> Fields() {
    std::ifstream in(Root() + "fields.txt");
    std::vector<Field> fields;
    Field f;
    while (in >> f.name >> f.ra_deg >> f.de_deg >> f.w_deg >> f.h_deg) fields.push_back(f);
    return fields;
  }
  static Field FieldNamed(const std::string& name) {
    for (const Field& f : Fields())
      if (f.name == name) return f;
    ADD_FAILURE() << name;
    return {};
  }

  // The stars a catalogue delivers for a field; ui records prompts and damage.
  static std::vector<StarDataType> Query(const std::string& catalog, const std::string& root, const Field& f,
                                         char band = 'R') {
    FieldQuery q;
    q.catalog = catalog;
    q.path1 = root;
    q.ra = f.ra_deg / 15;
    q.de = f.de_deg;
    q.fieldW = f.w_deg;
    q.fieldH = f.h_deg;
    q.magBand = band;
    q.promptX = 320;
    q.promptY = 170;
    std::vector<StarDataType> stars;
    ReadFieldStars(q, [&stars](const StarDataType& s) { stars.push_back(s); });
    return stars;
  }

  // A copy of the catalogue to damage.
  static void CopyTo(const testing::TempDir& to) {
    fs::copy(Root(), to.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  static testing::TempDir* dir_;
};
testing::TempDir* Ucac4Copy::dir_ = nullptr;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ZoneFile(const std::string& root, int zone) {
  char name[16];
  std::snprintf(name, sizeof name, "u4b/z%03d", zone);
  return root + name;
}

// Angle between two places (hours, degrees) in mas, from the vectors: the cosine formula of
// AngularDistance cannot tell places apart closer than a few mas.
double MasBetween(double ra1, double de1, double ra2, double de2) {
  auto vector = [](double ra, double de) {
    const double a = ra * kHoursToRad, d = de * kDegToRad;
    return std::array<double, 3>{std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
  };
  const std::array<double, 3> u = vector(ra1, de1), v = vector(ra2, de2);
  const std::array<double, 3> cross = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const double dot = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
  return std::atan2(std::hypot(cross[0], cross[1], cross[2]), dot) / kMasToRad;
}

// "zzz-nnnnnn" of "UCAC4 zzz-nnnnnn" and of the import's "U4 zzz-nnnnnn".
std::string Number(const std::string& design) {
  const std::size_t blank = design.find(' ');
  std::string number = design.substr(blank + 1);
  while (!number.empty() && number.back() == ' ') number.pop_back();
  return number;
}

TEST_F(Ucac4Copy, EveryFieldOfEveryRecordIsRead) {
  std::ifstream in(Root() + "records.txt");
  std::string line;
  int checked = 0;
  std::map<int, std::string> zones;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    int zone = 0, number = 0;
    words >> zone >> number;
    if (!zones.count(zone)) zones[zone] = Bytes(ZoneFile(Root(), zone));
    const std::string& bytes = zones[zone];
    ASSERT_LE(static_cast<std::size_t>(number) * kUcac4RecordLength, bytes.size());
    const Ucac4Record r =
        UnpackUcac4Record(reinterpret_cast<const unsigned char*>(bytes.data()) + (number - 1) * kUcac4RecordLength);
    const std::vector<long long> got = {
        r.ra,        r.spd,       r.magm,      r.maga,      r.sigmag,    r.objt,      r.cdf,       r.sigra,
        r.sigdc,     r.na1,       r.nu1,       r.cu1,       r.cepra,     r.cepdc,     r.pmrac,     r.pmdc,
        r.sigpmr,    r.sigpmd,    r.pts_key,   r.j_m,       r.h_m,       r.k_m,       r.icqflg[0], r.icqflg[1],
        r.icqflg[2], r.e2mpho[0], r.e2mpho[1], r.e2mpho[2], r.apasm[0],  r.apasm[1],  r.apasm[2],  r.apasm[3],
        r.apasm[4],  r.apase[0],  r.apase[1],  r.apase[2],  r.apase[3],  r.apase[4],  r.gcflg,     r.icf,
        r.leda,      r.x2m,       r.rnm,       r.zn2,       r.rn2};
    std::vector<long long> written;
    long long value = 0;
    while (words >> value) written.push_back(value);
    ASSERT_EQ(got, written) << line;
    ++checked;
  }
  EXPECT_GT(checked, 600);
}

// The fields around 0 h across a zone boundary, at both poles and with the large proper
// motions give the stars, places, motions and magnitudes of the imported text catalogue.
TEST_F(Ucac4Copy, FieldsGiveTheStarsOfTheImportedTextCatalogue) {
  const std::string text = Root() + "UCAC4.CAT";
  const import::ImportOutcome imported = import::ImportCatalogueFile(Root() + "extract.csv", text, {}, {});
  ASSERT_TRUE(imported.ok) << imported.error;
  for (const Field& f : Fields()) {
    SCOPED_TRACE(f.name);
    const double radius = Ucac4FieldRadius(f.w_deg, f.h_deg) * kDegToRad;
    std::map<std::string, StarDataType> expected;
    for (const StarDataType& s : Query(text, text, f))
      if (AngularDistance(f.ra_deg / 15, f.de_deg, s.Ra, s.De) <= radius) expected[Number(s.Design)] = s;
    const std::vector<StarDataType> got = Query("*UCAC4*", Root(), f);
    ASSERT_GT(expected.size(), 100u);
    ASSERT_EQ(got.size(), expected.size());
    std::map<int, int> perZone;
    int eastOf0h = 0, westOf0h = 0, withMotion = 0;
    for (const StarDataType& s : got) {
      SCOPED_TRACE(s.Design);
      ASSERT_EQ(s.Design.substr(0, 6), "UCAC4 ");
      ASSERT_EQ(s.Design.size(), kMaxDesignLength);
      const auto it = expected.find(Number(s.Design));
      ASSERT_NE(it, expected.end());
      const StarDataType& e = it->second;
      // The text catalogue holds places to 0.00001 s and 0.0001".
      EXPECT_LT(MasBetween(s.Ra, s.De, e.Ra, e.De), 0.2);
      EXPECT_FLOAT_EQ(s.mag, e.mag);
      if (std::fabs(e.pmRa) < 100) {
        ++withMotion;
        EXPECT_NEAR(s.pmRa, e.pmRa, 1e-6);
        EXPECT_NEAR(s.pmDe, e.pmDe, 1e-5);
      } else {
        // Only a star without motion, or one whose RA motion is beyond what a text line holds
        // (near the pole), is written without motion.
        EXPECT_GT(std::fabs(s.pmRa), 20) << s.pmRa;
      }
      ++perZone[Ucac4ZoneOf(s.De)];
      (s.Ra > 12 ? westOf0h : eastOf0h)++;
    }
    EXPECT_GT(withMotion, 50);
    if (f.name == "zero_hours") {
      EXPECT_GE(perZone.size(), 5u);
      EXPECT_GT(eastOf0h, 10);
      EXPECT_GT(westOf0h, 10);
      EXPECT_TRUE(expected.count("551-000001")) << "the star at 0 h on the zone boundary";
    }
    if (f.name == "north_pole") {
      EXPECT_TRUE(perZone.count(900));
    }
    if (f.name == "south_pole") {
      EXPECT_TRUE(perZone.count(1));
    }
  }
}

TEST_F(Ucac4Copy, LargeProperMotionsComeFromTheSupplement) {
  std::map<std::string, StarDataType> stars;
  for (const StarDataType& s : Query("*UCAC4*", Root(), FieldNamed("large_motion"))) stars[Number(s.Design)] = s;
  std::ifstream in(Root() + "u4i/u4supl.dat");
  std::string line;
  std::getline(in, line);
  int found = 0;
  long long rnm, zone, number, pmrac, pmdc;
  while (in >> rnm >> zone >> number >> pmrac >> pmdc) {
    char key[16];
    std::snprintf(key, sizeof key, "%03lld-%06lld", zone, number);
    ASSERT_TRUE(stars.count(key)) << key;
    const StarDataType& s = stars[key];
    EXPECT_NEAR(s.pmDe, pmdc / 10.0 / 1000.0, 1e-6);
    EXPECT_NEAR(s.pmRa * 15000.0 * std::cos(s.De * kDegToRad), pmrac / 10.0, 1e-3);
    ++found;
  }
  EXPECT_EQ(found, 3);
  // A flagged motion the supplement does not list is unknown, never 3276.7 mas/yr.
  int unknown = 0;
  for (const auto& [key, s] : stars)
    if (s.pmRa == kValueAbsent) {
      EXPECT_EQ(s.pmDe, kValueAbsent);
      ++unknown;
    }
  EXPECT_EQ(unknown, 1);
}

TEST(Ucac4Records, StarOfARecord) {
  Ucac4Record r;
  r.ra = 140361;           // 0.038989167 degrees
  r.spd = 324005500;       // +0.001527778 degrees
  r.maga = 12345;
  r.magm = 12400;
  r.sigmag = 3;
  r.sigra = -128 + 15;     // 15 mas
  r.sigdc = -128 + 21;     // 21 mas
  r.pmrac = -1234;         // -123.4 mas/yr
  r.pmdc = 567;            // 56.7 mas/yr
  r.apasm = {13100, 12600, 20000, 0, 20000};
  r.apase = {5, 4, 0, 0, 0};
  const StarDataType s = Ucac4Star(r, 451, 12, 'R', std::nullopt);
  EXPECT_EQ(s.Design, "UCAC4 451-000012");
  EXPECT_NEAR(s.Ra * 15, 0.038989167, 1e-9);
  EXPECT_NEAR(s.De, 0.001527778, 1e-9);
  EXPECT_NEAR(s.pmRa, -123.4 / std::cos(s.De * kDegToRad) / 15000, 1e-9);
  EXPECT_NEAR(s.pmDe, 0.0567, 1e-7);
  EXPECT_NEAR(s.PosErr, 0.021, 1e-7);
  EXPECT_NEAR(s.colIndx, 0.5, 1e-6);

  struct Case {
    const char* what;
    char band;
    std::int16_t maga, magm;
    float mag, flag, err;
  };
  const Case cases[] = {
      {"aperture for R", 'R', 12345, 12400, 12.345f, kUcac4FlagAperture, 0.03f},
      {"model fit without aperture", 'I', 20000, 12400, 12.4f, kUcac4FlagModel, 0.03f},
      {"APASS B for B", 'B', 12345, 12400, 13.1f, kUcac4FlagApassB, 0.05f},
      {"APASS V for V", 'V', 12345, 12400, 12.6f, kUcac4FlagApassV, 0.04f},
      {"no magnitude", 'R', 20000, 20000, 20.0f, kUcac4FlagAssumed, kValueAbsent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ucac4Record m = r;
    m.maga = c.maga;
    m.magm = c.magm;
    const StarDataType star = Ucac4Star(m, 451, 12, c.band, std::nullopt);
    EXPECT_FLOAT_EQ(star.mag, c.mag);
    EXPECT_EQ(star.Flag, c.flag);
    EXPECT_NEAR(star.magErr, c.err, 1e-6);
  }
  // APASS V missing: V falls back to UCAC's magnitude, and there is no colour.
  Ucac4Record noV = r;
  noV.apasm[1] = 20000;
  const StarDataType v = Ucac4Star(noV, 451, 12, 'V', std::nullopt);
  EXPECT_EQ(v.Flag, kUcac4FlagAperture);
  EXPECT_EQ(v.colIndx, kValueAbsent);
}

TEST(Ucac4Records, MotionsAtThePolesAndFromTheSupplement) {
  Ucac4Record r;
  r.maga = 12000;
  r.pmrac = 100;
  r.pmdc = 200;
  r.spd = 0;  // the south pole: no rate in RA
  EXPECT_EQ(Ucac4Star(r, 1, 1, 'R', std::nullopt).pmRa, kValueAbsent);
  r.spd = 180 * 3600000;
  EXPECT_EQ(Ucac4Star(r, 900, 1, 'R', std::nullopt).pmDe, kValueAbsent);
  r.spd = 90 * 3600000;
  r.pmdc = kUcac4MotionInSupplement;
  EXPECT_EQ(Ucac4Star(r, 451, 1, 'R', std::nullopt).pmDe, kValueAbsent);
  const StarDataType s = Ucac4Star(r, 451, 1, 'R', Ucac4Motion{45000, -52000});
  EXPECT_NEAR(s.pmRa, 4500.0 / 15000, 1e-7);
  EXPECT_NEAR(s.pmDe, -5.2, 1e-6);
  // The supplement is not asked for a star whose record holds its motion.
  r.pmdc = 200;
  EXPECT_NEAR(Ucac4Star(r, 451, 1, 'R', Ucac4Motion{45000, -52000}).pmDe, 0.02, 1e-7);
}

TEST(Ucac4Records, RecordsOffTheSky) {
  Ucac4Record r;
  EXPECT_FALSE(Ucac4RecordFault(r));
  r.ra = 1296000000;
  EXPECT_TRUE(Ucac4RecordFault(r));
  r.ra = 1295999999;
  r.spd = 648000000;
  EXPECT_FALSE(Ucac4RecordFault(r));
  r.spd = -1;
  EXPECT_TRUE(Ucac4RecordFault(r));
}

TEST(Ucac4Layout, ZonesAndBandsOfAField) {
  EXPECT_EQ(Ucac4ZoneOf(-90.0), 1);
  EXPECT_EQ(Ucac4ZoneOf(-89.8), 2);
  EXPECT_EQ(Ucac4ZoneOf(20.0), 551);
  EXPECT_EQ(Ucac4ZoneOf(19.99), 550);
  EXPECT_EQ(Ucac4ZoneOf(90.0), 900);
  EXPECT_EQ(Ucac4ZonesForCircle(20.0, 0.1), (std::vector<int>{550, 551}));
  EXPECT_EQ(Ucac4ZonesForCircle(89.9, 0.5).back(), 900);
  EXPECT_EQ(Ucac4ZonesForCircle(-89.9, 0.5).front(), 1);
  // Around 0 h the bands run from the last ones to the first.
  EXPECT_EQ(Ucac4BandsForCircle(0.0, 0.0, 0.3), (std::vector<int>{1438, 1439, 0, 1}));
  EXPECT_EQ(Ucac4BandsForCircle(359.8, 0.0, 0.1), (std::vector<int>{1438, 1439}));
  // At +60 degrees the circle is twice as wide in RA.
  EXPECT_EQ(Ucac4BandsForCircle(10.1, 0.0, 0.2), (std::vector<int>{39, 40, 41}));
  EXPECT_EQ(Ucac4BandsForCircle(10.1, 60.0, 0.2), (std::vector<int>{38, 39, 40, 41, 42}));
  EXPECT_EQ(Ucac4BandsForCircle(10.0, 89.6, 0.5).size(), 1440u);
  EXPECT_NEAR(Ucac4FieldRadius(0.6, 0.8), 0.5, 1e-12);
}

TEST(Ucac4Supplement, LinesOfTheSupplement) {
  const Ucac4Supplement s = ParseUcac4Supplement(
      "# comment\n"
      "  16139 300 11  45000 -12000\r\n"
      "\n"
      "77 +100 -200\n"
      "12 abc\n"
      "99 1 2 x\n");
  ASSERT_EQ(s.motions.size(), 2u);
  EXPECT_EQ(s.motions.at(16139).pmrac, 45000);
  EXPECT_EQ(s.motions.at(16139).pmdc, -12000);
  EXPECT_EQ(s.motions.at(77).pmrac, 100);
  EXPECT_EQ(s.badLines, 2);
  EXPECT_EQ(s.firstBadLine, 5);
}

// What is damaged is reported once, with a message, and not read; the rest of the field is.
TEST_F(Ucac4Copy, DamagedFilesAreReportedAndLeftOut) {
  const Field field = FieldNamed("zero_hours");
  const std::size_t whole = Query("*UCAC4*", Root(), field).size();
  auto overwrite = [](const std::string& path, std::uint64_t offset, const std::string& bytes) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  auto resize = [](const std::string& path, std::uint64_t size) { fs::resize_file(path, size); };
  struct Case {
    const char* what;
    std::function<void(const std::string& root)> damage;
    const char* name;      // the file reported
    const char* reason;    // the start of the reason
    enum { kNone, kFewer, kAll } stars;  // what of the field is still delivered
  };
  const std::string offSky("\xff\xff\xff\xff", 4);
  const Case cases[] = {
      {"index too short", [&](const std::string& root) { resize(root + "u4i/u4index.unf", 1000); },
       "u4i/u4index.unf", "it holds 1000 bytes", Case::kNone},
      {"zone shorter than its index says",
       [&](const std::string& root) { resize(ZoneFile(root, 551), kUcac4RecordLength * 2); }, "u4b/z551",
       "it does not match the index.", Case::kFewer},
      {"zone with a part of a record",
       [&](const std::string& root) { resize(ZoneFile(root, 551), fs::file_size(ZoneFile(root, 551)) - 5); },
       "u4b/z551", "its size is no whole number of records.", Case::kFewer},
      {"a record off the sky", [&](const std::string& root) { overwrite(ZoneFile(root, 551), 0, offSky); },
       "u4b/z551", "star 1 has a right ascension", Case::kFewer},
      {"a negative count in the index",
       [&](const std::string& root) { overwrite(root + "u4i/u4index.unf", kUcac4IndexSize / 2 + 550 * 4, offSky); },
       "u4b/z551", "it does not match the index.", Case::kFewer},
      {"a supplement line that is no motion",
       [&](const std::string& root) { std::ofstream(root + "u4i/u4supl.dat", std::ios::app) << "1 2\n"; },
       "u4i/u4supl.dat", "line 5 is no star's motion.", Case::kAll},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir copy;
    CopyTo(copy);
    c.damage(copy.path());
    testing::ScriptedCatalogueUi ui;
    const ScopedCatalogueUi installed(ui);
    const std::vector<StarDataType> stars = Query("*UCAC4*", copy.path(), field);
    ASSERT_EQ(ui.damagedFiles.size(), 1u);
    EXPECT_EQ(ui.damagedFiles[0].name, c.name);
    EXPECT_EQ(ui.damagedFiles[0].reason.rfind(c.reason, 0), 0u) << ui.damagedFiles[0].reason;
    EXPECT_EQ(ui.damagedFiles[0].x, 320);
    EXPECT_TRUE(ui.prompts.empty());
    switch (c.stars) {
      case Case::kNone: EXPECT_TRUE(stars.empty()); break;
      case Case::kFewer: EXPECT_TRUE(!stars.empty() && stars.size() < whole) << stars.size(); break;
      case Case::kAll: EXPECT_EQ(stars.size(), whole); break;
    }
  }
}

// Only the RA bands of the field are read: a damaged record far from the field in a zone the
// field touches goes unnoticed.
TEST_F(Ucac4Copy, OnlyTheBandsOfTheFieldAreRead) {
  testing::TempDir copy;
  CopyTo(copy);
  const std::string zone = ZoneFile(copy.path(), 300);
  const Field field = FieldNamed("large_motion");
  const std::vector<StarDataType> before = Query("*UCAC4*", copy.path(), field);
  // A record off the sky (RA -1 mas) that the index puts into band 576 (144 degrees, 6 degrees
  // west of the field) of zone 300, whose stars all lie in the field's bands: it goes first,
  // and every later record moves one on, as the index says.
  std::string damaged(kUcac4RecordLength, '\0');
  damaged.replace(0, 4, "\xff\xff\xff\xff");
  const std::string records = damaged + Bytes(zone);
  std::ofstream(zone, std::ios::binary) << records;
  std::string index = Bytes(copy.path() + "u4i/u4index.unf");
  auto entry = [&index](std::uint64_t at) -> std::int32_t& {
    return *reinterpret_cast<std::int32_t*>(&index[at]);
  };
  for (int band = 0; band < kUcac4Bands; ++band) {
    const std::uint64_t at = (static_cast<std::uint64_t>(band) * 900 + 299) * 4;
    if (band > 576) ++entry(at);
    if (band == 576) ++entry(kUcac4IndexSize / 2 + at);
  }
  std::ofstream(copy.path() + "u4i/u4index.unf", std::ios::binary) << index;
  testing::ScriptedCatalogueUi ui;
  const ScopedCatalogueUi installed(ui);
  const std::vector<StarDataType> after = Query("*UCAC4*", copy.path(), field);
  EXPECT_TRUE(ui.damagedFiles.empty()) << ui.damagedFiles[0].name << " " << ui.damagedFiles[0].reason;
  ASSERT_EQ(after.size(), before.size());
  // The running numbers of zone 300 moved on by one: the index was followed.
  int moved = 0;
  for (std::size_t i = 0; i < after.size(); ++i)
    if (after[i].Design.substr(6, 3) == "300") {
      ++moved;
      EXPECT_NE(after[i].Design, before[i].Design);
    }
  EXPECT_GT(moved, 0);
}

TEST_F(Ucac4Copy, AMissingZoneIsAskedForAndSkippedAndEscEndsOneZone) {
  testing::TempDir copy;
  CopyTo(copy);
  const Field field = FieldNamed("zero_hours");
  const std::vector<StarDataType> whole = Query("*UCAC4*", copy.path(), field);
  fs::remove(ZoneFile(copy.path(), 551));
  testing::ScriptedCatalogueUi ui;
  const ScopedCatalogueUi installed(ui);
  const std::vector<StarDataType> without = Query("*UCAC4*", copy.path(), field);
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].name, ZoneFile(copy.path(), 551));
  EXPECT_LT(without.size(), whole.size());
  for (const StarDataType& s : without) EXPECT_NE(s.Design.substr(6, 3), "551");

  // Esc after the first star ends that zone; the next zone is read.
  testing::RecordingShell shell;
  shell.escapeAnswers = {true};
  const std::vector<StarDataType> cut = Query("*UCAC4*", Root(), field);
  ASSERT_GT(cut.size(), 2u);
  EXPECT_EQ(cut[0].Design, whole[0].Design);
  EXPECT_NE(cut[1].Design.substr(6, 3), whole[0].Design.substr(6, 3));
}

TEST_F(Ucac4Copy, AMissingIndexIsAskedForOnBothRoots) {
  testing::ScriptedCatalogueUi ui;
  const ScopedCatalogueUi installed(ui);
  testing::TempDir empty;
  EXPECT_TRUE(Query("*UCAC4*", empty.path(), FieldNamed("zero_hours")).empty());
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].name, empty.path() + "u4i/u4index.unf");
}

}  // namespace
}  // namespace qv

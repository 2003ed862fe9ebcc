/*
 * Tests the USNO catalogue reader from single records up to whole field queries. Decode encodes an
 * entry with the fixtures, unpacks the bytes and converts them with UsnoStar, so each record test
 * passes through the real byte layout. Search runs FindUsnoStartRecord over right ascensions held
 * in memory and counts every record the callback reads. UsnoFieldTest writes zone index and data
 * files into a temporary root and installs a scripted UI for prompts. ReadFieldStars then appends
 * each delivered star to `delivered` in delivery order.
 */
#include "catalogues/usno_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>

#include "catalogues/field_query.h"
#include "catalogues/usno_position.h"
#include "catalogues/usno_records.h"
#include "catalogues/usno_zones.h"
#include "platform/base/numeric.h"
#include "scripted_catalogue_ui.h"
#include "support/recording_shell.h"
#include "support/temp_dir.h"
#include "usno_fixture.h"

namespace qv {
namespace {

using fixtures::UsnoEntry;
using fixtures::UsnoMagWord;

// Defaults give an A2 star of zone 11, record 1, in band R; tests override only what they check.
StarDataType Decode(const UsnoEntry& entry, char magBand = 'R',
                    CatalogueKind kind = CatalogueKind::kUSNOA2, int zone = 11,
                    std::uint64_t record = 1) {
  const std::string bytes = fixtures::UsnoRecordBytes(entry);
  return UsnoStar(UnpackUsnoRecord(reinterpret_cast<const unsigned char*>(bytes.data())), kind,
                  zone, record, magBand);
}

TEST(UsnoRecords, SwapLongReversesTheBytes) {
  // The three checks show a plain byte reversal: 0xFF000000 ends as 0xFF with no sign spread, and
  // two swaps of a negative value restore it.
  EXPECT_EQ(SwapLong(0x01020304), 0x04030201);
  EXPECT_EQ(SwapLong(static_cast<std::int32_t>(0xFF000000u)), 0xFF);
  EXPECT_EQ(SwapLong(SwapLong(-123456789)), -123456789);
}

TEST(UsnoRecords, PositionFromBigEndianUnits) {
  const std::string bytes = fixtures::UsnoRecordBytes({12.5, -30.25, UsnoMagWord(0, 15)});
  // 12.5 h = 67500000 units of 0.01" of time, stored most significant byte first.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x04);
  // 67500000 is 0x0405F7E0, so a first byte 0x04 and a last byte 0xE0 prove big-endian order.
  EXPECT_EQ(static_cast<unsigned char>(bytes[3]), 0xE0);
  const StarDataType star = Decode({12.5, -30.25, UsnoMagWord(0, 15)});
  EXPECT_NEAR(star.Ra, 12.5, 1e-12);
  EXPECT_NEAR(star.De, -30.25, 1e-12);
  // A packed record carries no entry count, proper motion, position error or magnitude error, so
  // these come back as 0 or kValueAbsent.
  EXPECT_EQ(star.NoEntries, 0);
  EXPECT_EQ(star.pmRa, kValueAbsent);
  EXPECT_EQ(star.PosErr, kValueAbsent);
  EXPECT_EQ(star.magErr, kValueAbsent);
}

TEST(UsnoRecords, MagnitudeBandsFlagsAndColour) {
  struct Case {
    const char* what;
    std::int32_t word;
    char band;
    float mag, flag, colour;
  };
  // Read from the cases: flag 100 when blue is used and 200 for red. Either flag rises by one for
  // the uncertain words, and 301 with magnitude 20 means neither band is usable. Colour is blue
  // minus red, e.g. 14.2 - 13.1 = 1.1, and is absent whenever blue is refused or missing.
  const Case cases[] = {
      {"blue preferred", UsnoMagWord(14.2, 13.1), 'B', 14.2f, 100, 1.1f},
      {"red for V", UsnoMagWord(14.2, 13.1), 'V', 13.1f, 200, 1.1f},
      {"B without blue gives red", UsnoMagWord(0.0, 13.1), 'B', 13.1f, 200, kValueAbsent},
      {"uncertain red", UsnoMagWord(0.0, 13.1, 2), 'B', 13.1f, 201, kValueAbsent},
      {"uncertain blue", UsnoMagWord(14.0, 13.1, 1), 'B', 14.0f, 101, 0.9f},
      {"red 25.0 accepted", UsnoMagWord(0.0, 25.0), 'R', 25.0f, 200, kValueAbsent},
      {"blue 25.0 refused", UsnoMagWord(25.0, 18.0), 'B', 18.0f, 200, kValueAbsent},
      {"blue 99.9 has no colour", UsnoMagWord(99.9, 18.0), 'B', 18.0f, 200, kValueAbsent},
      {"no magnitude", UsnoMagWord(0.0, 0.0), 'R', 20.0f, 301, kValueAbsent},
      {"red beyond 25", UsnoMagWord(0.0, 25.1, 2), 'R', 20.0f, 301, kValueAbsent},
      {"sign ignored", UsnoMagWord(14.2, 13.1, 0, 1, true), 'B', 14.2f, 100, 1.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const StarDataType star = Decode({1.0, 1.0, c.word}, c.band);
    // Magnitudes are floats from tenths, so they are compared within 1e-5 rather than exactly.
    EXPECT_NEAR(star.mag, c.mag, 1e-5);
    EXPECT_EQ(star.Flag, c.flag);
    EXPECT_NEAR(star.colIndx, c.colour, 1e-5);
  }
}

// INT32_MIN has no positive counterpart in int32, yet the decoding must still give a result, here
// flag 301.
TEST(UsnoRecords, SmallestMagnitudeWordIsNoFault) {
  const StarDataType star = Decode({1.0, 1.0, std::numeric_limits<std::int32_t>::min()});
  // |-2147483648|: quality 2, blue 48.3, red 64.8: nothing usable.
  EXPECT_EQ(star.Flag, 301);
}

TEST(UsnoRecords, DesignationsOfRecordTwelveOfZoneEleven) {
  // A catalogues pad the record number to 8 digits, SA catalogues to 7, after the four digits of
  // the zone stem.
  EXPECT_EQ(Decode({1, 1, 0}, 'R', CatalogueKind::kUSNOA2, 11, 12).Design, "A 0750.00000012");
  EXPECT_EQ(Decode({1, 1, 0}, 'R', CatalogueKind::kUSNOA1, 11, 12).Design, "A 0750.00000012");
  EXPECT_EQ(Decode({1, 1, 0}, 'R', CatalogueKind::kUSNOSA2, 11, 12).Design, "SA 0750.0000012");
  EXPECT_EQ(Decode({1, 1, 0}, 'R', CatalogueKind::kUSNOSA1, 24, 7).Design, "SA 1725.0000007");
}

TEST(UsnoZones, StemsCentresAndDiscs) {
  // Stems follow (zone - 1) * 75 in four digits: zone 24 gives 23 * 75 = 1725.
  EXPECT_EQ(UsnoZoneStem(1), "ZONE0000");
  EXPECT_EQ(UsnoZoneStem(11), "ZONE0750");
  EXPECT_EQ(UsnoZoneStem(24), "ZONE1725");
  EXPECT_EQ(SADec[1], -86.25);
  EXPECT_EQ(SADec[24], 86.25);
  // Only the A catalogues name a disc, and the disc depends on both the kind and the zone.
  EXPECT_EQ(UsnoDiscLabel(CatalogueKind::kUSNOA2, 3), " (Disk 9)");
  EXPECT_EQ(UsnoDiscLabel(CatalogueKind::kUSNOA1, 3), " (Disk 6)");
  EXPECT_EQ(UsnoDiscLabel(CatalogueKind::kUSNOSA2, 3), "");
  EXPECT_EQ(UsnoDiscLabel(CatalogueKind::kUSNOA2, 16), " (Disk 11)");
}

TEST(UsnoRaWindow, MarginsPoleAndWrap) {
  // At the equator a field 1.9 deg high reaches 1 deg; half of 2 deg of width with margin.
  const double cos1 = std::cos(std::numbers::pi / 180.0);
  // Half width 2.0 / cos(1 deg) / 15 / 1.9 is about 0.0702 h, so the window is about 5.9298 ..
  // 6.0702 h.
  RaWindow w = UsnoRaWindow(6.0, 0.0, 2.0, 1.9);
  EXPECT_NEAR(w.raStart, 6.0 - 2.0 / cos1 / 15 / 1.9, 1e-12);
  EXPECT_NEAR(w.raEnd, 6.0 + 2.0 / cos1 / 15 / 1.9, 1e-12);
  // The top edge plus margin reaches the pole: the whole zone.
  w = UsnoRaWindow(3.0, 89.5, 1.0, 1.0);
  EXPECT_EQ(w.raStart, 0.0);
  EXPECT_EQ(w.raEnd, 24.0);
  // A window starting before 0 h moves by a day: raEnd passes 24.
  w = UsnoRaWindow(0.1, 0.0, 0.3 * 15 * 1.9 * cos1, 1.9);
  EXPECT_NEAR(w.raStart, 23.8, 1e-9);
  EXPECT_NEAR(w.raEnd, 24.4, 1e-9);
  // So wide that it covers the day.
  w = UsnoRaWindow(5.0, 80.0, 60.0, 1.0);
  EXPECT_EQ(w.raStart, 0.0);
  EXPECT_EQ(w.raEnd, 24.0);
}

TEST(UsnoIndex, ParsesBinsAndPassesOverOtherLines) {
  // Shows CRLF endings, a blank line, a non-numeric line, single spaces and a last line without
  // newline; only the three numeric lines become bins.
  const std::vector<UsnoBin> bins = ParseUsnoIndex("  0.00      1    10\r\n  0.25     11     0\n\nnonsense\n  0.50 11 5");
  ASSERT_EQ(bins.size(), 3u);
  EXPECT_EQ(bins[1].startRa, 0.25);
  EXPECT_EQ(bins[1].first, 11);
  EXPECT_EQ(bins[2].count, 5);
}

// The search on records held in memory, counting the records it reads.
struct SearchRun {
  // 1-based record where reading should begin; one past the last record when every star lies
  // before raStart.
  std::uint64_t start;
  // Number of times the search called back for a record's RA.
  int reads;
};

SearchRun Search(const std::vector<double>& ras, const std::vector<UsnoBin>& bins, double raStart) {
  int reads = 0;
  const std::uint64_t start =
      FindUsnoStartRecord(bins, raStart, ras.size(), [&](std::uint64_t record) -> std::optional<double> {
        ++reads;
        if (record < 1 || record > ras.size()) ADD_FAILURE() << "read outside the zone: " << record;
        return ras.at(record - 1);
      });
  return {start, reads};
}

// Records before `start` all lie before raStart: no star of the window is lost.
void ExpectNothingLost(const std::vector<double>& ras, double raStart, std::uint64_t start) {
  // The bound r <= ras.size() lets start be size + 1 without indexing past the end.
  for (std::uint64_t r = 1; r < start && r <= ras.size(); ++r)
    ASSERT_LT(ras[r - 1], raStart) << "record " << r << " lost";
}

// A fixed seed makes each run repeat; sorting mimics a zone file ordered by RA.
std::vector<double> SortedRas(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> ra(0.0, 24.0);
  std::vector<double> ras(count);
  for (double& r : ras) r = ra(random);
  std::sort(ras.begin(), ras.end());
  return ras;
}

std::vector<UsnoBin> BinsOf(const std::vector<double>& ras) {
  // The index goes through the fixture text and the real parser, so the search sees bins exactly
  // as ParseUsnoIndex builds them.
  return ParseUsnoIndex(fixtures::UsnoIndexText(ras));
}

TEST(UsnoSearch, LandsJustBeforeTheWindowWithFewReads) {
  const std::vector<double> ras = SortedRas(200000, 1);
  const std::vector<UsnoBin> bins = BinsOf(ras);
  // 24 h in 0.25 h bins gives 96, and 200000 random stars leave none of them empty.
  ASSERT_EQ(bins.size(), 96u);
  // The starts cover 0 h, just after it, a bin edge at 12.0 and just before 24 h.
  for (const double raStart : {0.0, 0.001, 3.3, 11.99, 12.0, 23.76, 23.9999}) {
    SCOPED_TRACE(raStart);
    const SearchRun run = Search(ras, bins, raStart);
    ExpectNothingLost(ras, raStart, run.start);
    // Few stars before raStart are read: fewer than 30 or all within 0.001 h.
    const auto firstInWindow = static_cast<std::uint64_t>(
        std::lower_bound(ras.begin(), ras.end(), raStart) - ras.begin() + 1);
    // When start equals firstInWindow the first test holds with 0; otherwise the record at start
    // must lie within kUsnoSearchCloseEnough of raStart.
    EXPECT_TRUE(firstInWindow - run.start < kUsnoSearchMinSpan ||
                raStart - ras[run.start - 1] < kUsnoSearchCloseEnough);
    // Fewer than 25 reads over 200000 records shows the search does not scan the bins.
    EXPECT_LT(run.reads, 25);
  }
}

TEST(UsnoSearch, BinWhoseFirstStarLiesBeyondRaStartLosesNothing) {
  // Bin 1.00 h starts with a star at 1.2 h; RaStart 1.1 h lies in that bin before its first
  // star, and the stars before it belong to the previous bin.
  std::vector<double> ras;
  for (int i = 0; i < 100; ++i) ras.push_back(0.76 + 0.002 * i);  // bin 0.75: 0.76 .. 0.958
  for (int i = 0; i < 100; ++i) ras.push_back(1.2 + 0.0005 * i);  // bin 1.00
  const std::vector<UsnoBin> bins = BinsOf(ras);
  const SearchRun run = Search(ras, bins, 1.1);
  // Records 1..100 all lie below 0.96 h and record 101 is 1.2 h, so 101 is the only start that
  // loses nothing and reads no extra stars.
  EXPECT_EQ(run.start, 101u);
}

TEST(UsnoSearch, AnIndexThatDisagreesWithTheDataWidensTheSearch) {
  const std::vector<double> ras = SortedRas(5000, 2);
  const double raStart = 6.1;
  const auto firstInWindow = static_cast<std::uint64_t>(
      std::lower_bound(ras.begin(), ras.end(), raStart) - ras.begin() + 1);
  std::vector<UsnoBin> bins = BinsOf(ras);
  // The bin holding 6.1 h claims to start 40 records late, then 40 records early and short.
  for (const std::int64_t shift : {40, -40}) {
    std::vector<UsnoBin> wrong = bins;
    for (UsnoBin& bin : wrong)
      if (bin.startRa == 6.0) {
        bin.first += shift;
        // A late shift keeps the count; an early shift also shrinks the bin to 10, so the bin's
        // records end before 6.1 h.
        bin.count = shift > 0 ? bin.count : 10;
      }
    const SearchRun run = Search(ras, wrong, raStart);
    ExpectNothingLost(ras, raStart, run.start);
    // Even with the wrong bin the start stays within kUsnoSearchMinSpan records of the window.
    EXPECT_LE(firstInWindow - run.start, kUsnoSearchMinSpan);
  }
  // No index at all, and an index beyond the zone's end.
  ExpectNothingLost(ras, raStart, Search(ras, {}, raStart).start);
  // A first record of 999999 lies far past the 5000 stars; only losing nothing is required here.
  ExpectNothingLost(ras, raStart, Search(ras, {{6.0, 999999, 50}}, raStart).start);
}

TEST(UsnoSearch, EveryStarBeforeRaStartOrNoStarsAtAll) {
  const std::vector<double> ras = {1.0, 2.0, 3.0};
  // All three stars lie before 23 h, so start is 4, one past the last; an empty zone starts at 1.
  EXPECT_EQ(Search(ras, BinsOf(ras), 23.0).start, 4u);
  EXPECT_EQ(Search({}, BinsOf({}), 5.0).start, 1u);
}

// Zone files in a catalogue root and the field query over them.
class UsnoFieldTest : public ::testing::Test {
 protected:
  testing::TempDir root;
  testing::ScriptedCatalogueUi ui;
  testing::RecordingShell shell;
  // Members are built in declaration order, so `ui` exists before it is installed and outlives
  // `installed` on destruction.
  ScopedCatalogueUi installed{ui};
  std::vector<StarDataType> delivered;

  void WriteZone(int zone, const std::vector<UsnoEntry>& entries, bool lowerCase = false) {
    const fixtures::UsnoZoneFiles files = fixtures::UsnoZone(entries);
    std::string stem = UsnoZoneStem(zone);
    // Lower-case names check that the reader still finds zone files whose names differ in case.
    if (lowerCase) std::transform(stem.begin(), stem.end(), stem.begin(), ::tolower);
    root.Write(stem + (lowerCase ? ".acc" : ".ACC"), files.index);
    root.Write(stem + (lowerCase ? ".cat" : ".CAT"), files.data);
  }
  // A field centred at (ra, de) whose RA window is ra +- halfHours (de 0, height 1.9 deg).
  FieldQuery Field(double ra, double halfHours, const char* catalog = "*A2*") {
    FieldQuery q;
    q.catalog = catalog;
    q.path1 = root.path();
    q.ra = ra;
    q.de = 0.0;
    q.fieldH = 1.9;
    // This inverts the width formula checked in UsnoRaWindow, so with de 0 and height 1.9 the
    // window is exactly ra ± halfHours.
    q.fieldW = halfHours * 15 * 1.9 * std::cos(std::numbers::pi / 180.0);
    q.magBand = 'V';
    return q;
  }
  std::vector<double> RasDelivered() const {
    std::vector<double> ras;
    // Rounding to 0.001 h lets the decoded RAs compare exactly with the listed values.
    for (const StarDataType& s : delivered) ras.push_back(std::round(s.Ra * 1000) / 1000);
    return ras;
  }
  FieldQueryResult Run(const FieldQuery& q) {
    return ReadFieldStars(q, [this](const StarDataType& s) { delivered.push_back(s); });
  }
};

std::vector<UsnoEntry> StarsAt(const std::vector<double>& ras, double de) {
  std::vector<UsnoEntry> entries;
  for (const double ra : ras) entries.push_back({ra, de, UsnoMagWord(14, 13)});
  return entries;
}

// The stars straddle 0 h / 24 h; 12.0 lies far from both windows used below.
const std::vector<double> kWrapStars = {0.05, 0.15, 0.3, 0.45, 12.0, 23.5, 23.7, 23.85, 23.95};

TEST_F(UsnoFieldTest, WindowBefore24hGoesOnFromTheZoneStart) {
  WriteZone(12, StarsAt(kWrapStars, -1.0));
  WriteZone(13, {});
  const FieldQueryResult result = Run(Field(23.9, 0.3));
  // The window 23.6 .. 24.2 h reaches zone 13 as well; 0.3 lies past 24.2 - 24 = 0.2 and is left
  // out.
  EXPECT_EQ(result.unitsOpened, 2);
  EXPECT_EQ(RasDelivered(), (std::vector<double>{23.7, 23.85, 23.95, 0.05, 0.15}));
}

TEST_F(UsnoFieldTest, WindowAfter0hStartsBefore24h) {
  WriteZone(12, StarsAt(kWrapStars, -1.0), /*lowerCase=*/true);
  Run(Field(0.1, 0.3));
  // The window -0.2 .. 0.4 h becomes 23.8 .. 24.4 h, so 0.3 now falls inside.
  EXPECT_EQ(RasDelivered(), (std::vector<double>{23.85, 23.95, 0.05, 0.15, 0.3}));
  // Zone 13 is missing: it was asked for once, naming its index, and skipped.
  ASSERT_EQ(ui.prompts.size(), 1u);
  // Zone 13 gives stem (13 - 1) * 75 = 0900, and the A2 label names disc 9.
  EXPECT_EQ(ui.prompts[0].name, root.path() + "ZONE0900.ACC (Disk 9)");
}

TEST_F(UsnoFieldTest, PoleFieldReadsTheWholeZoneFrom0h) {
  WriteZone(24, StarsAt({0.0, 6.0, 12.0, 23.99}, 87.0));
  FieldQuery q = Field(3.0, 0.1, "*SA2*");
  q.de = 89.5;
  q.fieldH = 1.0;
  const FieldQueryResult result = Run(q);
  // Reaching the pole makes the window 0 .. 24 h, so the one zone is read from record 1 to its
  // end.
  EXPECT_EQ(result.unitsOpened, 1);
  EXPECT_EQ(RasDelivered(), (std::vector<double>{0.0, 6.0, 12.0, 23.99}));
  EXPECT_EQ(delivered[0].Design, "SA 1725.0000001");
  EXPECT_EQ(delivered[3].Design, "SA 1725.0000004");
}

TEST_F(UsnoFieldTest, EscEndsTheZoneWithoutWrapping) {
  WriteZone(12, StarsAt(kWrapStars, -1.0));
  WriteZone(13, {});
  // The second escape check answers true, so reading ends after 23.85 h and the wrap to 0 h never
  // happens.
  shell.escapeAnswers = {false, true};
  Run(Field(23.9, 0.3));
  EXPECT_EQ(RasDelivered(), (std::vector<double>{23.7, 23.85}));
}

TEST_F(UsnoFieldTest, LargeZoneReadsOnlyAroundTheWindow) {
  std::vector<UsnoEntry> entries;
  const int count = 50000;
  // Stars sit 0.00048 h apart at half steps, so none lies on the window ends.
  for (int i = 0; i < count; ++i) entries.push_back({24.0 * (i + 0.5) / count, -2.0, UsnoMagWord(15, 14)});
  WriteZone(12, entries);
  WriteZone(13, {});
  // UsnoRecordsRead is a running total, so only the difference across this run counts.
  const std::uint64_t before = UsnoRecordsRead();
  Run(Field(7.3001, 0.05));
  const std::uint64_t read = UsnoRecordsRead() - before;
  // The window 7.2501 .. 7.3501 h; no star lies near its ends.
  std::size_t expected = 0, firstRecord = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].raHours < 7.2501 || entries[i].raHours > 7.3501) continue;
    if (expected++ == 0) firstRecord = i + 1;
  }
  EXPECT_EQ(delivered.size(), expected);
  // About 208 stars fall in the window; fewer than 100 extra reads shows the reader skips the rest
  // of the 50000.
  EXPECT_LT(read, expected + 100);
  ASSERT_FALSE(delivered.empty());
  // Zone 12 gives stem 0825, and the first delivered star carries its own record number padded to
  // 8 digits.
  EXPECT_EQ(delivered.front().Design, "A 0825." + ZeroPadInt(static_cast<std::int64_t>(firstRecord), 8));
}

TEST_F(UsnoFieldTest, MissingIndexPromptNamesTheDiscOfTheACatalogues) {
  struct Case {
    const char* catalog;
    const char* label;
  };
  for (const Case c : {Case{"*A2*", " (Disk 9)"}, Case{"*A*", " (Disk 6)"}, Case{"*SA2*", ""},
                       Case{"*SA*", ""}}) {
    SCOPED_TRACE(c.catalog);
    ui.prompts.clear();
    double raStart = 0, raEnd = 0;
    // Declination -70 falls in zone 3, whose stem is 0150; no index exists, so the open fails
    // after one prompt.
    EXPECT_FALSE(OpenUSNO(root.path(), "", 1.0, -70.0, 1.0, 1.0, 3, 100, 50, c.catalog, raStart,
                          raEnd));
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.prompts[0].name, root.path() + "ZONE0150.ACC" + c.label);
    // The prompt's x is the value passed to OpenUSNO.
    EXPECT_EQ(ui.prompts[0].x, 100);
  }
}

TEST_F(UsnoFieldTest, MissingDataIsAskedForOnTheRootOfTheIndex) {
  testing::TempDir second;
  second.Write("ZONE0150.ACC", fixtures::UsnoIndexText({}));
  // The index is found under the second root, so both prompts for the missing data file name that
  // root, not the first.
  ui.skipAnswers = {false};  // the data file: try again once, then skip
  double raStart = 0, raEnd = 0;
  EXPECT_FALSE(OpenUSNO(root.path(), second.path(), 1.0, -70.0, 1.0, 1.0, 3, 0, 0, "*SA*",
                        raStart, raEnd));
  ASSERT_EQ(ui.prompts.size(), 2u);
  EXPECT_EQ(ui.prompts[0].name, second.path() + "ZONE0150.CAT");
  EXPECT_EQ(ui.prompts[1].name, second.path() + "ZONE0150.CAT");
}

}  // namespace
}  // namespace qv

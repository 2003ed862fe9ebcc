/*
 * Tests ReadFieldStars, which takes a FieldQuery, opens the units of its catalogue and passes each
 * star it reads to a callback. For "*GSC*" the units are the region files GscRegionsForField
 * names, looked up under path1 and then path2. A plain file path is read as a text catalogue, and
 * masks with no reader are reported unsupported. FieldQueryTest writes region files into a
 * temporary root, records missing-file prompts in a scripted catalogue UI and scripts Esc answers
 * on a recording shell. It collects each delivered star's designation so counts and duplicates can
 * be checked against the region list. FieldQueryOnScreenTest repeats the Esc cases with keys
 * queued on a graphics screen and the prompt drawn over the picture.
 */
#include "catalogues/field_query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "catalogues/chart/graphics_catalogue_ui.h"
#include "catalogues/gsc_zones.h"
#include "catalogues/region_table.h"
#include "gsc_fixture.h"
#include "core/shell_services.h"
#include "graphics/graph_input.h"
#include "graphics/graphics_screen_fixture.h"
#include "platform/screen/keys.h"
#include "scripted_catalogue_ui.h"
#include "support/recording_shell.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using fixtures::GscEntry;

// A region file whose stars sit at the region's centre from REGIONS.DAT, numbered 1..count.
std::string RegionWithStars(int region, int count) {
  // Region numbers start at 1 while the table starts at index 0, so the region must be 1 or more.
  const RegionRec& centre = GscRegionTable()[static_cast<std::size_t>(region) - 1];
  std::vector<GscEntry> entries;
  // Every star gets its own id, and the reader merges only entries that share an id, so the file
  // yields exactly count stars with designations ending .0001, .0002 and so on.
  for (int id = 1; id <= count; ++id) {
    GscEntry e;
    e.id = id;
    e.raDeg = centre.raDeg;
    e.deDeg = centre.deDeg;
    entries.push_back(e);
  }
  return fixtures::GscRegionFileBytes(entries);
}

class FieldQueryTest : public ::testing::Test {
 protected:
  testing::TempDir root;
  testing::ScriptedCatalogueUi ui;
  testing::RecordingShell shell;
  // Declared after ui, so it is built after ui and destroyed before it, and ui stays installed
  // only while it exists.
  ScopedCatalogueUi installed{ui};
  std::vector<std::string> delivered;

  // Builds a square GSC query of the given size centred on ra, de, reading from the temporary root
  // only. The prompt position 320, 175 is what the missing-file tests check the prompt against.
  FieldQuery Gsc(double ra, double de, double size) {
    FieldQuery q;
    q.catalog = "*GSC*";
    q.path1 = root.path();
    q.ra = ra;
    q.de = de;
    q.fieldW = size;
    q.fieldH = size;
    q.promptX = 320;
    q.promptY = 175;
    return q;
  }
  FieldQueryResult Run(const FieldQuery& q) {
    // The callback keeps only each star's designation, which is enough to count the stars and to
    // catch one delivered twice.
    return ReadFieldStars(q, [this](const StarDataType& s) { delivered.push_back(s.Design); });
  }
  void WriteRegion(int region, int stars) {
    root.Write(GscRegionFile(region), RegionWithStars(region, stars));
  }
};

TEST_F(FieldQueryTest, FieldNearAZoneBorderReadsBothZonesEachRegionOnce) {
  // Dec 7.5 is the border between zones 1 (N0000) and 2 (N0730).
  const std::vector<int> regions = GscRegionsForField(2.0, 7.5, 0.5, 0.5);
  // If the set is smaller than the list, GscRegionsForField named a region twice.
  const std::set<int> unique(regions.begin(), regions.end());
  EXPECT_EQ(unique.size(), regions.size());
  // In the numbering GscZones checks, region 593 is the last file under N0000, so these two
  // lambdas find a region on each side of the Dec 7.5 border.
  const bool inZone1 = std::any_of(regions.begin(), regions.end(), [](int r) { return r <= 593; });
  const bool inZone2 = std::any_of(regions.begin(), regions.end(),
                                   [](int r) { return r > 593 && r <= 1177; });
  EXPECT_TRUE(inZone1);
  EXPECT_TRUE(inZone2);
  for (int region : regions) WriteRegion(region, 2);
  const FieldQueryResult result = Run(Gsc(2.0, 7.5, 0.5));
  EXPECT_TRUE(result.catalogueSupported);
  EXPECT_EQ(result.unitsOpened, static_cast<int>(regions.size()));
  EXPECT_EQ(delivered.size(), 2 * regions.size());
  EXPECT_EQ(std::set<std::string>(delivered.begin(), delivered.end()).size(), delivered.size());
  // Every region file exists, so the query should never have to ask for a disc.
  EXPECT_TRUE(ui.prompts.empty());
}

TEST_F(FieldQueryTest, OpensOnlyTheRegionsThatRegionVisibleAdmits) {
  // No region file anywhere: every region the query tries prompts once and is skipped, so the
  // prompts are the regions opened. A 1-degree field needs a handful, not thousands.
  for (const double de : {0.0, 45.0, 85.0}) {
    // The fixture's prompt list carries over between loop passes, so it is emptied for each
    // declination.
    ui.prompts.clear();
    const std::vector<int> regions = GscRegionsForField(6.0, de, 1.0, 1.0);
    const FieldQueryResult result = Run(Gsc(6.0, de, 1.0));
    EXPECT_EQ(result.unitsOpened, 0);
    ASSERT_EQ(ui.prompts.size(), regions.size()) << "Dec " << de;
    for (std::size_t i = 0; i < regions.size(); ++i)
      EXPECT_EQ(ui.prompts[i].name, root.path() + GscRegionFile(regions[i]));
    EXPECT_GE(regions.size(), 1u);
    EXPECT_LE(regions.size(), 12u) << "Dec " << de;
    for (int region : regions) EXPECT_TRUE(RegionVisible(region, 6.0, de, 1.0, 1.0));
  }
}

TEST_F(FieldQueryTest, PolarFieldReadsTheRegionsAroundThePole) {
  // The four regions of the cap (4659..4662, Dec 88.125 to 90) all touch the pole.
  const std::vector<int> regions = GscRegionsForField(0.0, 90.0, 0.5, 0.5);
  for (int cap = 4659; cap <= 4662; ++cap)
    EXPECT_NE(std::find(regions.begin(), regions.end(), cap), regions.end()) << cap;
  // Nothing from the southern cap.
  EXPECT_TRUE(std::none_of(regions.begin(), regions.end(), [](int r) { return r > 4662; }));
  for (int region : regions) WriteRegion(region, 1);
  // This field differs from the one whose files were written. unitsOpened can match its full
  // region count only if every region it needs is among those around the pole.
  EXPECT_EQ(Run(Gsc(12.0, 89.9, 0.5)).unitsOpened,
            static_cast<int>(GscRegionsForField(12.0, 89.9, 0.5, 0.5).size()));
}

TEST_F(FieldQueryTest, MissingRegionFileIsSkippedAndTheQueryGoesOn) {
  const std::vector<int> regions = GscRegionsForField(3.0, 20.0, 1.0, 1.0);
  ASSERT_GE(regions.size(), 2u);
  // Starting at 1 leaves regions[0] without a file, so exactly one prompt is expected.
  for (std::size_t i = 1; i < regions.size(); ++i) WriteRegion(regions[i], 1);
  ui.skipAnswers = {true};  // Esc at the prompt
  const FieldQueryResult result = Run(Gsc(3.0, 20.0, 1.0));
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].name, root.path() + GscRegionFile(regions[0]));
  EXPECT_EQ(ui.prompts[0].x, 320);
  EXPECT_EQ(ui.prompts[0].y, 175);
  EXPECT_EQ(result.unitsOpened, static_cast<int>(regions.size()) - 1);
  EXPECT_EQ(delivered.size(), regions.size() - 1);
}

TEST_F(FieldQueryTest, SecondRootServesWhatTheFirstLacks) {
  const std::vector<int> regions = GscRegionsForField(3.0, -20.0, 1.0, 1.0);
  testing::TempDir second;
  for (std::size_t i = 0; i < regions.size(); ++i) {
    // Even-numbered regions go to the first root and odd-numbered ones to the second, so both
    // roots must be searched.
    const testing::TempDir& where = i % 2 == 0 ? root : second;
    where.Write(GscRegionFile(regions[i]), RegionWithStars(regions[i], 1));
  }
  FieldQuery q = Gsc(3.0, -20.0, 1.0);
  q.path2 = second.path();
  EXPECT_EQ(Run(q).unitsOpened, static_cast<int>(regions.size()));
  // No prompt means a region missing from path1 but present in path2 is taken from path2 without
  // asking.
  EXPECT_TRUE(ui.prompts.empty());
}

TEST_F(FieldQueryTest, EscSkipsOnlyTheRestOfTheCurrentRegion) {
  const std::vector<int> regions = GscRegionsForField(3.0, 20.0, 1.0, 1.0);
  ASSERT_GE(regions.size(), 2u);
  for (int region : regions) WriteRegion(region, 3);
  shell.escapeAnswers = {true};  // Esc after the first star of the first region
  const FieldQueryResult result = Run(Gsc(3.0, 20.0, 1.0));
  EXPECT_EQ(result.unitsOpened, static_cast<int>(regions.size()));
  // With, say, 4 regions of 3 stars: 1 star from the first region plus 3 from each of the other 3
  // gives 10.
  ASSERT_EQ(delivered.size(), 1 + 3 * (regions.size() - 1));
  // Characters 10 to 13 of a name like "GSC/N0000/0001.GSC" are the region number "0001", so this
  // is the designation of star 1 of the first region.
  EXPECT_EQ(delivered[0], "GSC " + std::string(GscRegionFile(regions[0]), 10, 4) + ".0001");
  // The second delivery is already star 1 of the next region, which shows Esc dropped stars 2 and
  // 3 of the first region.
  EXPECT_EQ(delivered[1], "GSC " + std::string(GscRegionFile(regions[1]), 10, 4) + ".0001");
}

TEST_F(FieldQueryTest, OtherKeysNeitherRepeatNorSkipStars) {
  const std::vector<int> regions = GscRegionsForField(3.0, 20.0, 1.0, 1.0);
  for (int region : regions) WriteRegion(region, 3);
  // Non-Esc answers are used up by the first polls. Afterwards the shell's default answer applies.
  shell.escapeAnswers = {false, false, false, false};  // keys that are not Esc
  Run(Gsc(3.0, 20.0, 1.0));
  EXPECT_EQ(delivered.size(), 3 * regions.size());
  EXPECT_EQ(std::set<std::string>(delivered.begin(), delivered.end()).size(), delivered.size());
  // One Esc poll per delivered star.
  EXPECT_EQ(shell.escapePolls, static_cast<int>(delivered.size()));
}

// The same query while a chart is being drawn: the keys come from the screen, and the
// missing-file prompt is the box over the picture.
class FieldQueryOnScreenTest : public testing::GraphicsScreenTest {
 protected:
  // Every test in this fixture needs graphics running before the query draws its prompt.
  FieldQueryOnScreenTest() { EXPECT_TRUE(GraphicsStart()); }

  FieldQueryResult Run(double ra, double de) {
    FieldQuery q;
    q.catalog = "*GSC*";
    q.path1 = root.path();
    q.ra = ra;
    q.de = de;
    q.fieldW = 1.0;
    q.fieldH = 1.0;
    q.promptX = 320;
    q.promptY = 175;
    return ReadFieldStars(q, [this](const StarDataType& s) { delivered.push_back(s.Design); });
  }

  // The program's shell polls Esc from the keyboard without waiting.
  struct KeyboardShell final : ShellServices {
    // Forwards to the program's keyboard Esc check, so keys queued on the test screen reach the
    // query.
    bool EscPressed() override { return qv::EscPressed(); }
  };

  testing::TempDir root;
  KeyboardShell keyboard;
  // Declared after keyboard, so the Esc source is installed only while keyboard exists.
  ScopedShellServices shell{keyboard};
  testing::ScriptedCatalogueUi desktop;
  // Wraps the text-desktop UI, so a test can tell a prompt drawn over the picture from one sent to
  // the desktop.
  GraphicsCatalogueUi ui{desktop};
  ScopedCatalogueUi installed{ui};
  std::vector<std::string> delivered;
};

TEST_F(FieldQueryOnScreenTest, EscTypedDuringTheQuerySkipsOnlyTheCurrentRegion) {
  const std::vector<int> regions = GscRegionsForField(3.0, 20.0, 1.0, 1.0);
  ASSERT_GE(regions.size(), 2u);
  for (int region : regions) root.Write(GscRegionFile(region), RegionWithStars(region, 3));
  // 27 is the ASCII Esc code.
  screen_.QueueKey(TypedKey(27));  // waiting before the first star is read
  const FieldQueryResult result = Run(3.0, 20.0);
  EXPECT_EQ(result.unitsOpened, static_cast<int>(regions.size()));
  // Same arithmetic as the shell-driven Esc test: one star from the first region and all three
  // from each of the rest.
  EXPECT_EQ(delivered.size(), 1 + 3 * (regions.size() - 1));
}

TEST_F(FieldQueryOnScreenTest, MissingRegionSkippedWithEscInTheBoxOverThePicture) {
  const std::vector<int> regions = GscRegionsForField(3.0, 20.0, 1.0, 1.0);
  ASSERT_GE(regions.size(), 2u);
  for (std::size_t i = 1; i < regions.size(); ++i)
    root.Write(GscRegionFile(regions[i]), RegionWithStars(regions[i], 1));
  // The first queued key waits until the box asks for input, so Esc answers the missing-file box
  // and is not taken by an Esc poll.
  screen_.QueueUntilWait();  // the box waits for its key
  screen_.QueueKey(TypedKey(27));
  const FieldQueryResult result = Run(3.0, 20.0);
  EXPECT_EQ(result.unitsOpened, static_cast<int>(regions.size()) - 1);
  EXPECT_EQ(delivered.size(), regions.size() - 1);
  EXPECT_TRUE(desktop.prompts.empty());  // nothing went to the text desktop
}

TEST_F(FieldQueryTest, TextCatalogueIsReadToItsEnd) {
  const std::string path = root.Write("OWN.CAT",
                                      "Rigel         5 14 32.27 -08 12 05.9 0.18\n"
                                      "Far away     17 00 00 +60 00 00 3\n");
  // No field is set: a text catalogue is read whole whatever the centre and size.
  FieldQuery q;
  q.catalog = path;
  const FieldQueryResult result = Run(q);
  EXPECT_EQ(result.unitsOpened, 1);
  EXPECT_EQ(delivered.size(), 2u);  // the chart decides what falls into the field
  q.catalog = root.path() + "MISSING.CAT";
  delivered.clear();
  // A missing text catalogue opens nothing and, unlike a GSC region, raises no prompt.
  EXPECT_EQ(Run(q).unitsOpened, 0);
  EXPECT_TRUE(delivered.empty());
  EXPECT_TRUE(ui.prompts.empty());
}

TEST_F(FieldQueryTest, CataloguesWithoutAReaderDeliverNothing) {
  for (const char* mask : {"*TMP*", "*XYZ*"}) {
    FieldQuery q = Gsc(3.0, 20.0, 1.0);
    q.catalog = mask;
    const FieldQueryResult result = Run(q);
    // Both masks are reported unsupported, and nothing is read or asked.
    EXPECT_FALSE(result.catalogueSupported) << mask;
    EXPECT_EQ(result.unitsOpened, 0);
  }
  EXPECT_TRUE(delivered.empty());
  EXPECT_TRUE(ui.prompts.empty());
}

}  // namespace
}  // namespace qv

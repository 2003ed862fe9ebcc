// The orbit store and the import of the MPC's files into it: what goes in comes out, damaged
// lines are counted and named, gzipped and plain files read alike, and an import that fails
// leaves the old store as it was.
#include "ephem/orbits/orbit_import.h"
#include "ephem/orbits/orbit_store.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <fstream>

#include "orbit_samples.h"
#include "platform/host/files.h"
#include "support/temp_dir.h"

namespace qv::orbits {
namespace {

using samples::GenerateCometLines;
using samples::GenerateMinorPlanetLines;

const char* const kPreamble =
    "MINOR PLANET CENTER ORBIT DATABASE (MPCORB)\n\nUsage terms ... ------ ...\n\n"
    "Des'n     H     G   Epoch     M        Peri.      Node       Incl.\n\n";

// Ends every line with a newline, the last one too, so a file written from it never ends inside a
// line. No lines give an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Binary mode keeps the newlines as written. The temporary stream flushes and closes at the end of
// the statement.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The ASSERT only returns from this helper, so the calling test goes on. The length is cast to the
// unsigned count that gzwrite takes.
void WriteGzipped(const std::string& path, const std::string& text) {
  gzFile file = gzopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  gzwrite(file, text.data(), static_cast<unsigned>(text.size()));
  gzclose(file);
}

// The summary keeps one refusal counter per fault, indexed by the fault's enum value.
std::uint64_t Refused(const OrbitImportSummary& summary, LineFault fault) {
  return summary.refused[static_cast<std::size_t>(fault)];
}

TEST(OrbitStore, KeepsEveryFieldAndFindsByDesignation) {
  testing::TempDir dir;
  std::vector<std::string> lines = GenerateMinorPlanetLines(300, 1);
  const std::vector<std::string> comets = GenerateCometLines(30, 2);
  OrbitStoreBuilder builder;
  std::vector<CatalogueOrbit> orbits;
  for (const std::string& line : lines) orbits.push_back(DecodeMinorPlanetLine(line).orbit);
  for (const std::string& line : comets) orbits.push_back(DecodeCometLine(line).orbit);
  // Each of the 300 minor planets and 30 comets has its own designation, so every Add is expected
  // to succeed.
  for (const CatalogueOrbit& orbit : orbits) ASSERT_TRUE(builder.Add(orbit));
  // The same designation again: the first orbit stays.
  CatalogueOrbit again = orbits[5];
  // Only the eccentricity differs. Because the loop below expects the first value back, this shows
  // that the repeat was dropped and not merged.
  again.eccentricity = 0.5;
  builder.Add(again);
  // Finish is expected to report the one repeated designation. The store below still holds 330
  // orbits.
  EXPECT_EQ(builder.Finish(), 1u);
  const std::string path = dir.path() + "ORBITS.QVO";
  // Write gives a false value when it succeeds, so success is asserted with ASSERT_FALSE.
  ASSERT_FALSE(builder.Write(path));

  std::string error;
  const std::optional<OrbitStore> store = OrbitStore::Open(path, error);
  ASSERT_TRUE(store) << error;
  ASSERT_EQ(store->size(), orbits.size());
  for (const CatalogueOrbit& orbit : orbits) {
    const std::optional<std::size_t> index = store->Find(orbit.designation);
    ASSERT_TRUE(index) << DesignationText(orbit.designation);
    const CatalogueOrbit stored = store->Orbit(*index);
    EXPECT_EQ(stored.designation, orbit.designation);
    // Dates, distances and eccentricity must come back exact. Angles may differ by 1e-9 degrees,
    // and H and the slope by 1e-6.
    EXPECT_EQ(stored.perihelionJd, orbit.perihelionJd);
    EXPECT_EQ(stored.perihelionAU, orbit.perihelionAU);
    EXPECT_EQ(stored.eccentricity, orbit.eccentricity);
    EXPECT_NEAR(stored.inclinationDeg, orbit.inclinationDeg, 1e-9);
    EXPECT_NEAR(stored.nodeDeg, orbit.nodeDeg, 1e-9);
    EXPECT_NEAR(stored.perihelionArgDeg, orbit.perihelionArgDeg, 1e-9);
    EXPECT_NEAR(stored.absoluteMagnitude, orbit.absoluteMagnitude, 1e-6);
    EXPECT_NEAR(stored.slope, orbit.slope, 1e-6);
    EXPECT_EQ(stored.epochJd, orbit.epochJd);
  }
  // A designation absent from the store must give an empty optional, not an index.
  EXPECT_FALSE(store->Find(*ReadDesignation("2099 AZ193")));
}

TEST(OrbitStore, KeepsNamesBeyondTheDesignation) {
  // A full catalogue line for number 1, with the readable name at the end of the line.
  const CatalogueOrbit ceres = DecodeMinorPlanetLine(
      "00001    3.34  0.15 K25BL 231.53974   73.29974   80.24964   10.58789  0.0795764  "
      "0.21429712   2.7656157  0 MPO980521  7297 126 1801-2026 0.83 M-v 30k Veres      4000      "
      "(1) Ceres              20260103").orbit;
  // FromOrbits builds a store in memory, with no file written or opened.
  const OrbitStore store = OrbitStore::FromOrbits({ceres});
  EXPECT_EQ(store.Orbit(0).name, "Ceres");
  const OrbitType elements = ElementsOf(store.Orbit(0));
  EXPECT_TRUE(elements.Valid);
  // The element name is the number, not the readable name kept in the store's name field.
  EXPECT_EQ(elements.Name, "1");
  // Perihelion distance comes from the semimajor axis and eccentricity: 2.7656157 × (1 −
  // 0.0795764) ≈ 2.5455.
  EXPECT_NEAR(elements.q, 2.7656157 * (1 - 0.0795764), 1e-12);
  EXPECT_NEAR(elements.m0, 3.34f, 1e-6);
}

TEST(OrbitStore, RefusesDamagedOrForeignFiles) {
  testing::TempDir dir;
  const std::string path = dir.path() + "ORBITS.QVO";
  OrbitStoreBuilder builder;
  for (const std::string& line : GenerateMinorPlanetLines(10, 3)) {
    builder.Add(DecodeMinorPlanetLine(line).orbit);
  }
  builder.Finish();
  ASSERT_FALSE(builder.Write(path));
  // The whole file is kept so that each case below can be written from an intact copy.
  const std::string whole = *ReadWholeFile(path);
  std::string error;
  ASSERT_TRUE(OrbitStore::Open(path, error));

  // "not a store" keeps the length and changes only the first eight bytes. The check on those
  // bytes alone must refuse it. The size cases must be refused even though their first bytes are
  // good.
  const std::pair<const char*, std::string> cases[] = {
      {"cut short", whole.substr(0, whole.size() - 10)},
      {"longer", whole + "x"},
      {"not a store", "QVORBITX" + whole.substr(8)},
      {"empty", ""},
  };
  for (const auto& [what, bytes] : cases) {
    WriteText(path, bytes);
    error.clear();
    // Each case must fail and also leave a message saying why.
    EXPECT_FALSE(OrbitStore::Open(path, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
  // A missing file must fail too. Here error is not cleared, so only the failure itself is
  // checked.
  EXPECT_FALSE(OrbitStore::Open(dir.path() + "missing", error));
}

TEST(OrbitImport, ReadsGzippedAndPlainFilesWithOrWithoutPreamble) {
  testing::TempDir dir;
  const std::vector<std::string> lines = GenerateMinorPlanetLines(500, 4);
  const std::vector<std::string> comets = GenerateCometLines(20, 5);
  // The gzipped input has a preamble, dashes and a trailing empty line. The plain extract has none
  // of these. Both must give the same counts.
  WriteGzipped(dir.path() + "MPCORB.DAT.gz",
               kPreamble + std::string(160, '-') + "\n" + Joined(lines) + "\n");
  WriteText(dir.path() + "extract.txt", Joined(lines));
  WriteText(dir.path() + "CometEls.txt", Joined(comets));
  for (const char* input : {"MPCORB.DAT.gz", "extract.txt"}) {
    const std::string store = dir.path() + input + ".qvo";
    double lastProgress = -1.0;
    // Progress must never go backwards and must end at exactly 1.0. Returning true lets the import
    // go on.
    const OrbitImportOutcome outcome =
        ImportOrbitFiles(dir.path() + input, dir.path() + "CometEls.txt", store,
                         [&lastProgress](double part) {
                           EXPECT_GE(part, lastProgress);
                           lastProgress = part;
                           return true;
                         });
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.summary.minorPlanets, 500u) << input;
    EXPECT_EQ(outcome.summary.comets, 20u) << input;
    EXPECT_EQ(outcome.summary.stored, 520u) << input;
    EXPECT_TRUE(outcome.summary.namedRefusals.empty()) << outcome.summary.namedRefusals[0];
    EXPECT_EQ(lastProgress, 1.0);
    ASSERT_FALSE(outcome.summary.epochs.empty());
    // The first epoch entry pairs a Julian date with the number of orbits at it. All 500 generated
    // minor planets share this epoch.
    EXPECT_EQ(outcome.summary.epochs[0], std::make_pair(2461000.5, std::size_t{500}));
    std::string error;
    const std::optional<OrbitStore> opened = OrbitStore::Open(store, error);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(opened->size(), 520u);
  }
}

TEST(OrbitImport, CountsAndNamesDamagedLinesAndGoesOn) {
  testing::TempDir dir;
  std::vector<std::string> lines = GenerateMinorPlanetLines(40, 6);
  // Each of the four damaged lines is refused for a different fault, so each fault counter should
  // read 1. The 36 other lines are still stored.
  lines[3].replace(20, 5, "K25BW");     // no such day
  lines[7].replace(70, 9, "1.2000000");  // not an ellipse
  lines[9] = lines[9].substr(0, 50);     // cut
  lines[11].replace(0, 7, "#######");
  WriteText(dir.path() + "MPCORB.DAT",
            kPreamble + std::string(160, '-') + "\n" + Joined(lines));
  const OrbitImportOutcome outcome =
      ImportOrbitFiles(dir.path() + "MPCORB.DAT", "", dir.path() + "ORBITS.QVO", nullptr);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(outcome.summary.minorPlanets, 36u);
  EXPECT_EQ(Refused(outcome.summary, LineFault::kEpoch), 1u);
  EXPECT_EQ(Refused(outcome.summary, LineFault::kUnboundOrbit), 1u);
  EXPECT_EQ(Refused(outcome.summary, LineFault::kElements), 1u);
  EXPECT_EQ(Refused(outcome.summary, LineFault::kDesignation), 1u);
  // Line numbers count the preamble's 6 lines and the dashes.
  ASSERT_EQ(outcome.summary.namedRefusals.size(), 4u);
  EXPECT_EQ(outcome.summary.namedRefusals[0], "MPCORB.DAT line 11: epoch");
  EXPECT_EQ(outcome.summary.namedRefusals[3], "MPCORB.DAT line 19: designation");
}

// A NUL (a file copied over a damaged disc, bytes of another file) refuses its own line only;
// the line after it is read as the line it is.
TEST(OrbitImport, ALineWithANulIsRefusedAndTheNextOneRead) {
  testing::TempDir dir;
  std::vector<std::string> lines = GenerateMinorPlanetLines(10, 10);
  lines[2][180] = '\0';  // in the name, which nothing else would refuse
  WriteText(dir.path() + "MPCORB.DAT", Joined(lines));
  const OrbitImportOutcome outcome =
      ImportOrbitFiles(dir.path() + "MPCORB.DAT", "", dir.path() + "ORBITS.QVO", nullptr);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(outcome.summary.minorPlanets, 9u);
  EXPECT_EQ(Refused(outcome.summary, LineFault::kControlByte), 1u);
  ASSERT_EQ(outcome.summary.namedRefusals.size(), 1u);
  EXPECT_EQ(outcome.summary.namedRefusals[0], "MPCORB.DAT line 3: control character");
  std::string error;
  const std::optional<OrbitStore> opened = OrbitStore::Open(dir.path() + "ORBITS.QVO", error);
  ASSERT_TRUE(opened) << error;
  // The line after the NUL must still decode to its own orbit and be found by its designation.
  EXPECT_TRUE(opened->Find(DecodeMinorPlanetLine(lines[3]).orbit.designation));
}

// A plain file that ends inside a line is a download or copy that did not finish: the old
// store stays, unless the part is asked for; then the cut line is counted among the refused.
TEST(OrbitImport, AFileCutInsideItsLastLineKeepsTheOldStoreUnlessThePartIsWanted) {
  testing::TempDir dir;
  const std::string store = dir.path() + "ORBITS.QVO";
  // An old store from a good import, whose bytes every refused import below must leave as they
  // are.
  WriteText(dir.path() + "old.txt", Joined(GenerateMinorPlanetLines(5, 12)));
  ASSERT_TRUE(ImportOrbitFiles(dir.path() + "old.txt", "", store, nullptr).ok);
  const std::string before = *ReadWholeFile(store);

  const std::vector<std::string> lines = GenerateMinorPlanetLines(10, 13);
  const std::string whole = Joined(lines);
  const std::vector<std::string> comets = GenerateCometLines(3, 14);
  WriteText(dir.path() + "MPCORB.DAT", whole.substr(0, whole.size() - 60));  // in the name
  WriteText(dir.path() + "CometEls.txt", Joined(comets));
  WriteText(dir.path() + "cut-comets.txt", Joined(comets).substr(0, 100));
  // A cut minor-planet file with whole comets, then a whole minor-planet file with cut comets.
  // Either cut alone refuses the import.
  for (const auto& [minorPlanets, cometFile] :
       {std::pair{"MPCORB.DAT", "CometEls.txt"}, std::pair{"old.txt", "cut-comets.txt"}}) {
    const OrbitImportOutcome refused = ImportOrbitFiles(
        dir.path() + minorPlanets, dir.path() + cometFile, store, nullptr);
    EXPECT_FALSE(refused.ok) << minorPlanets;
    EXPECT_TRUE(refused.cutShort) << minorPlanets;
    EXPECT_NE(refused.error.find("cut short"), std::string::npos) << refused.error;
    // The bytes are compared whole, so even a rewrite with the same orbits would count as a
    // change.
    EXPECT_TRUE(*ReadWholeFile(store) == before) << minorPlanets << ": the old store changed";
  }

  // The extra true asks for the part: the import succeeds but still reports cutShort.
  const OrbitImportOutcome part = ImportOrbitFiles(
      dir.path() + "MPCORB.DAT", dir.path() + "CometEls.txt", store, nullptr, true);
  ASSERT_TRUE(part.ok) << part.error;
  EXPECT_TRUE(part.cutShort);
  EXPECT_EQ(part.summary.minorPlanets, 9u);
  EXPECT_EQ(part.summary.comets, 3u);
  // 9 whole minor planets and 3 comets give the 12 stored orbits. The cut line is refused and
  // named, not stored.
  EXPECT_EQ(Refused(part.summary, LineFault::kCutShort), 1u);
  ASSERT_EQ(part.summary.namedRefusals.size(), 1u);
  EXPECT_EQ(part.summary.namedRefusals[0], "MPCORB.DAT line 10: last line cut short");
  std::string error;
  const std::optional<OrbitStore> opened = OrbitStore::Open(store, error);
  ASSERT_TRUE(opened) << error;
  EXPECT_EQ(opened->size(), 12u);
  EXPECT_FALSE(opened->Find(DecodeMinorPlanetLine(lines[9]).orbit.designation));
}

TEST(OrbitImport, AnExtractWithADamagedFirstLineIsNoPreamble) {
  testing::TempDir dir;
  std::vector<std::string> lines = GenerateMinorPlanetLines(10, 7);
  // Columns 20 to 24 hold the epoch, as in the damaged-line test above. A first line damaged there
  // must not be taken as a preamble and skipped unnamed.
  lines[0].replace(20, 5, "?????");
  WriteText(dir.path() + "NEA.txt", Joined(lines));
  const OrbitImportOutcome outcome =
      ImportOrbitFiles(dir.path() + "NEA.txt", "", dir.path() + "ORBITS.QVO", nullptr);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(outcome.summary.minorPlanets, 9u);
  ASSERT_EQ(outcome.summary.namedRefusals.size(), 1u);
  EXPECT_EQ(outcome.summary.namedRefusals[0], "NEA.txt line 1: epoch");
}

TEST(OrbitImport, AFailedImportKeepsTheOldStore) {
  testing::TempDir dir;
  const std::string store = dir.path() + "ORBITS.QVO";
  WriteText(dir.path() + "good.txt", Joined(GenerateMinorPlanetLines(25, 8)));
  ASSERT_TRUE(ImportOrbitFiles(dir.path() + "good.txt", "", store, nullptr).ok);
  const std::string before = *ReadWholeFile(store);

  // A gzip stream cut in the middle, a file of no orbits, a missing file, a stop.
  std::string gzipped;
  // The whole.gz file is written first and read back, so that cut.gz holds the first half of the
  // same stream.
  WriteGzipped(dir.path() + "whole.gz", Joined(GenerateMinorPlanetLines(2000, 9)));
  gzipped = *ReadWholeFile(dir.path() + "whole.gz");
  WriteText(dir.path() + "cut.gz", gzipped.substr(0, gzipped.size() / 2));
  WriteText(dir.path() + "nothing.txt", "no orbits here\n");
  // A progress callback that returns false stops the import. A stop must fail like the damaged
  // inputs do.
  const std::pair<std::string, std::function<bool(double)>> failures[] = {
      {"cut.gz", nullptr},
      {"nothing.txt", nullptr},
      {"missing.txt", nullptr},
      {"whole.gz", [](double) { return false; }},
  };
  for (const auto& [input, progress] : failures) {
    const OrbitImportOutcome outcome =
        ImportOrbitFiles(dir.path() + input, "", store, progress);
    EXPECT_FALSE(outcome.ok) << input;
    EXPECT_FALSE(outcome.error.empty()) << input;
    // Every failure case compares the store with the bytes the good import wrote.
    EXPECT_TRUE(*ReadWholeFile(store) == before) << input << ": the old store changed";
  }
}

}  // namespace
}  // namespace qv::orbits

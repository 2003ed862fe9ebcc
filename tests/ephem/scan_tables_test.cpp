// The element scan and the opposition scan over element directories written by the test:
// the empty directory, who is searched and who listed, ties, limits, the next opposition,
// skipped files, Esc, memory, the order of a parallel run, a fixed directory byte for byte,
// and the opposition dates against PyEphem (pyephem_opposition.py, run by /usr/bin/python3).
#include "ephem/scan_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/memory_budget.h"
#include "element_samples.h"
#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "ephem/element_file.h"
#include "ephem/horizon.h"
#include "ephem/precession.h"
#include "ephem/sidereal_time.h"
#include "ephem/object_list.h"
#include "ephem/table_fields.h"
#include "platform/host/files.h"
#include "pyephem_runner.h"
#include "support/temp_dir.h"
#include "table_text.h"

namespace qv {
namespace {

using testing::ExpectTableIs;
using testing::Lines;

// The names listed in a table: the ten characters after the first blank of each line below
// the rule, trailing blanks cut.
std::vector<std::string> ListedNames(const std::string& table) {
  std::vector<std::string> names;
  bool below = false;
  for (const std::string& line : Lines(table)) {
    // Only lines after the first one starting with kBoxLine are read, and the rule line itself is
    // not, because this test comes before `below` is set. Lines of 11 characters or fewer are
    // passed over, so the empty lines under the rule of an empty table give no name.
    if (below && line.size() > 11) {
      std::string name = line.substr(1, 10);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      names.push_back(name);
    }
    if (!line.empty() && line[0] == kBoxLine) below = true;
  }
  return names;
}

// The names are cut to ten characters and trimmed, so a name longer than ten characters is never
// found.
bool Lists(const std::string& table, const std::string& name) {
  for (const std::string& listed : ListedNames(table)) {
    if (listed == name) return true;
  }
  return false;
}

// Records the index of each file reported and the last total, and collects the messages of files
// that could not be opened. It asks to stop once stopAfter files have been reported; the default
// of 0 never stops.
class RecordingProgress final : public ScanProgress {
 public:
  explicit RecordingProgress(int stopAfter = 0) : stopAfter_(stopAfter) {}
  void File(int k, int n) override {
    files.push_back(k);
    total = n;
  }
  void CannotOpen(const std::string& message) override { messages.push_back(message); }
  bool StopRequested() override { return stopAfter_ != 0 && static_cast<int>(files.size()) >= stopAfter_; }
  std::vector<int> files;
  std::vector<std::string> messages;
  int total = 0;

 private:
  int stopAfter_;
};

// Each test fills the ELM/ folder of its own temporary directory. The site and the scan instant
// are fixed; by default only objects of magnitude 14 or brighter and at least 10 degrees up are
// listed.
class ScanTest : public ::testing::Test {
 protected:
  ScanTest() {
    settings.SetDefaults();
    settings.ObsName = "Test Site";
    // A negative longitude is east: the header shows 8.500 E for -8.5 and W for 71.25.
    settings.Long = -8.5f;
    settings.Lat = 47.5f;
    settings.Height = 500.0f;
    // DeltaT is in seconds: the scan's dynamical time is request.jd + DeltaT / 86400 days, as the
    // limit test recomputes it.
    settings.DeltaT = 72.45f;
    settings.TrackFreq = 100.0f;
    settings.TrackUnit = "Hz";
    settings.EphemPath = dir.path() + "ELM/";
    settings.EphemExt = "*.ELM";
    request.jd = JulianDate(2024, 5, 2, 21, 0);
    request.magnitudeLimit = 14.0f;
    // The altitude limit is held in radians.
    request.altitudeLimit = static_cast<float>(10.0 * kDegToRad);
  }

  void WriteMixed() { samples::WriteElementFiles(settings.EphemPath, samples::MixedElements(), false); }

  // Each call gets a fresh progress recorder. threads is passed straight to the scan; 1 gives the
  // sequential run that the parallel ones are compared with.
  ScanTable Elements(unsigned threads = 0) {
    RecordingProgress progress;
    return ScanElems(request, settings, progress, threads);
  }
  ScanTable Oppositions(unsigned threads = 0) {
    RecordingProgress progress;
    return ScanOpposition(request, settings, progress, threads);
  }

  testing::TempDir dir;
  InitDataType settings;
  ScanRequest request;
};

TEST_F(ScanTest, EmptyDirectoryGivesTheHeaderAndThreeEmptyLines) {
  for (bool opposition : {false, true}) {
    const ScanTable table = opposition ? Oppositions() : Elements();
    const std::vector<std::string> lines = Lines(table.text);
    // The element header is 10 lines and the opposition header 7. The last of them is a rule of
    // 111 or 116 box characters and a blank; every line after it must be empty.
    const std::size_t headerLines = opposition ? 7 : 10;
    ASSERT_EQ(lines.size(), headerLines + 4) << table.text;
    EXPECT_EQ(lines[headerLines - 1], std::string(opposition ? 116 : 111, kBoxLine) + " ");
    for (std::size_t k = headerLines; k < lines.size(); ++k) EXPECT_EQ(lines[k], "");
    EXPECT_EQ(table.skipped, 0);
  }
  EXPECT_EQ(Lines(Elements().text)[0], " Positions on 2024 May  2, 21:00 U.T.");
  EXPECT_EQ(Lines(Oppositions().text)[0], " Opposition Dates");
}

TEST_F(ScanTest, HeaderNamesTheSideOfTheLongitude) {
  // The sign of the longitude picks E or W and that of the latitude N or S, and the numbers are
  // printed without sign.
  EXPECT_EQ(Lines(Elements().text)[2], " for Test Site (8.500\xF8" "E, 47.500\xF8N)");
  settings.Long = 71.25f;
  settings.Lat = -30.0f;
  EXPECT_EQ(Lines(Elements().text)[2], " for Test Site (71.250\xF8W, 30.000\xF8S)");
  EXPECT_EQ(Lines(Oppositions().text)[2], " for Test Site (71.250\xF8W, 30.000\xF8S)");
}

TEST_F(ScanTest, OppositionsOnlyForOrbitsOutsideTheEarthsAndNotNearlyParabolic) {
  WriteMixed();
  // With the limits wide open, only the kind of orbit decides who is searched.
  request.magnitudeLimit = 30.0f;
  request.altitudeLimit = static_cast<float>(-90.0 * kDegToRad);
  const std::string table = Oppositions().text;
  for (const char* never : {"Aten Inner", "Apophis", "C/2024 A1", "C/2024 P1", "C/2024 H1"}) {
    EXPECT_FALSE(Lists(table, never)) << never;
  }
  // 12P/Pons (e = 0.955, a = 17 AU) is searched like the others: its opposition of 2025 May
  // was missed by the search of old, whose last pass ended more than half a degree from it.
  for (const char* searched : {"Ceres", "Vesta", "Eros", "Hektor", "2P/Encke", "29P/S-W", "Old Orbit", "12P/Pons"}) {
    EXPECT_TRUE(Lists(table, searched)) << searched << "\n" << table;
  }
}

// A body that keeps a quarter turn behind the Earth on an orbit of almost a year has no
// opposition for a century: the table says so, with the end of the span searched, after the
// oppositions found, whatever the limits.
TEST_F(ScanTest, AnObjectWithoutAnOppositionInTheSpanSearchedIsListedWithTheReason) {
  OrbitType trailing;
  trailing.Valid = true;
  trailing.Name = "Trailing";
  trailing.e = 0.05;
  // a = q / (1 - e) = 1.002 AU, so the period is about 366.35 days, 1.1 days longer than the year.
  // The Earth gains about 0.003 degree a day, roughly a degree a year, on a body that must fall
  // 270 degrees further behind to come to opposition.
  trailing.q = 1.002 * (1.0 - trailing.e);
  trailing.i = trailing.o = trailing.w = 0.0;
  // Mean anomaly 127.7 degrees at the start: 132 degrees of heliocentric longitude, 90
  // behind the Earth's on 2024 May 2.
  trailing.Tp = JulianDate(2024, 5, 2, 0, 0) - 127.7 / (0.9856076686 / std::pow(1.002, 1.5));
  trailing.m0 = 25.0f;
  trailing.kmag = 0.15f;
  trailing.InitVectors();
  samples::WriteElementFiles(settings.EphemPath, {samples::MixedElements()[0], trailing}, false);
  request.jd = JulianDate(2024, 5, 2, 0, 0);
  // Trailing's absolute magnitude of 25 is far past this limit, yet it is still listed with its
  // reason.
  request.magnitudeLimit = 12.0f;
  const std::vector<std::string> names = ListedNames(Oppositions().text);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "Ceres");
  const std::vector<std::string> lines = Lines(Oppositions().text);
  // Under the 7-line opposition header, Ceres is at index 7 and the reason line for Trailing
  // follows it at index 8. The date given is the end of the span searched.
  EXPECT_EQ(lines[8], " Trailing   no opposition before 2074 05 02.5");
}

TEST_F(ScanTest, EqualAltitudesListTheLaterFileFirst) {
  WriteMixed();
  request.altitudeLimit = static_cast<float>(-90.0 * kDegToRad);
  // With equal altitudes the order falls to the file, so Twin B must sit directly above Twin A.
  const std::vector<std::string> names = ListedNames(Elements().text);
  const auto a = std::find(names.begin(), names.end(), "Twin A");
  const auto b = std::find(names.begin(), names.end(), "Twin B");
  ASSERT_NE(a, names.end());
  EXPECT_EQ(b + 1, a);
}

TEST_F(ScanTest, RunOrderIsTheOrderOfTheListsInsertions) {
  // Keys with many ties, taken by the run in parallel and by the list one by one.
  std::vector<std::string> files;
  for (int k = 0; k < 1000; ++k) files.push_back(std::to_string(k));
  auto evaluate = [](const std::string& file) {
    ScanOutcome outcome;
    const int k = std::stoi(file);
    outcome.kind = k % 7 == 0 ? ScanOutcome::Kind::kNotListed : ScanOutcome::Kind::kListed;
    // Alt takes only the 11 values 0 to 10 over 1000 keys, so ties abound: k = 1 gives 37 % 11 =
    // 4, and k = 12 gives 444 % 11 = 4 too. Every seventh key, starting at 0, is not listed.
    outcome.line.Alt = (k * 37) % 11;
    outcome.line.Name = file;
    return outcome;
  };
  for (ScanOrder order : {ScanOrder::kDescending, ScanOrder::kAscending}) {
    ObjList list;
    for (const std::string& file : files) {
      ScanOutcome outcome = evaluate(file);
      if (outcome.kind != ScanOutcome::Kind::kListed) continue;
      if (order == ScanOrder::kDescending) {
        list.Insert(outcome.line);
      } else {
        list.InsertReverse(outcome.line);
      }
    }
    RecordingProgress progress;
    // Four threads must still give the order that Insert (descending) or InsertReverse (ascending)
    // gives one key at a time. Every file must be reported once, with a total of 1000.
    const ScanRun run = RunScan(files, evaluate, order, progress, 4);
    ASSERT_EQ(run.lines.size(), list.size());
    std::size_t k = 0;
    for (const ObjectData& line : list) EXPECT_EQ(run.lines[k++].Name, line.Name);
    EXPECT_EQ(progress.files.size(), files.size());
    EXPECT_EQ(progress.total, 1000);
  }
}

TEST_F(ScanTest, ParallelRunWritesTheSameTableAsASequentialOne) {
  samples::WriteElementFiles(settings.EphemPath, samples::GeneratedElements(600, 7), true);
  request.magnitudeLimit = 16.0f;
  request.altitudeLimit = 0.0f;
  const std::string sequential = Elements(1).text;
  // More than 20 rows ensure that the byte-for-byte comparisons below are not between near-empty
  // tables.
  EXPECT_GT(ListedNames(sequential).size(), 20u);
  EXPECT_EQ(Elements(3).text, sequential);
  const std::string oppositions = Oppositions(1).text;
  EXPECT_GT(ListedNames(oppositions).size(), 20u);
  EXPECT_EQ(Oppositions(4).text, oppositions);
}

TEST_F(ScanTest, MagnitudeAndAltitudeEqualToTheirLimitsAreListed) {
  OrbitType flora = samples::MixedElements()[8];
  samples::WriteElementFiles(settings.EphemPath, {flora}, false);
  // Flora's magnitude and altitude at the scan's instant, as the scan computes them.
  const double t = request.jd + settings.DeltaT / 86400.0;
  double ra = 0.0, dec = 0.0, r = 0.0, delta = 0.0;
  float elongation = 0.0f, magnitude = 0.0f;
  flora.TopocentricPos(t, settings.Long * kDegToRad, settings.Lat * kDegToRad, settings.Height, settings.DeltaT, ra, dec, r, delta, elongation,
                       magnitude);
  double zeta = 0.0, z = 0.0, theta = 0.0, altitude = 0.0, azimuth = 0.0;
  PraecessKonst(JD2000, t, zeta, z, theta);
  Praecess(zeta, z, theta, ra, dec);
  AltAz(SidTime(request.jd, settings.Long) - ra, dec, settings.Lat, altitude, azimuth);
  ASSERT_GT(altitude, 0.0);

  // Limits exactly equal to Flora's values keep it listed. One float step past either limit drops
  // it, so both comparisons include equality and nothing beyond it.
  request.magnitudeLimit = magnitude;
  request.altitudeLimit = static_cast<float>(altitude);
  EXPECT_TRUE(Lists(Elements().text, "Flora"));
  request.magnitudeLimit = std::nextafter(magnitude, 0.0f);
  EXPECT_FALSE(Lists(Elements().text, "Flora"));
  request.magnitudeLimit = magnitude;
  request.altitudeLimit = std::nextafter(static_cast<float>(altitude), 10.0f);
  EXPECT_FALSE(Lists(Elements().text, "Flora"));
}

TEST_F(ScanTest, StartJustAfterAnOppositionFindsTheNextOneASynodicPeriodLater) {
  OrbitType ceres = samples::MixedElements()[0];
  const double t0 = JulianDate(2024, 5, 2, 0, 0);
  const OppositionSearch first = FindOpposition(ceres, t0, SunTable(t0, t0 + 1000.0));
  ASSERT_TRUE(first.found);
  const double a = ceres.q / (1.0 - ceres.e);
  // kGauss / a^1.5 is the mean motion in radians a day, so this is the period in years. With a
  // period of 4.6 years, the next line gives 365.256 / (1 - 1 / 4.6), about 467 days.
  const double period = 2.0 * kPi / (kGauss / (a * std::sqrt(a))) / 365.256363;
  const double synodic = 365.256363 / (1.0 - 1.0 / period);
  EXPECT_NEAR(synodic, 467.0, 1.0);
  // A day after it, and even an hour after it, the next one comes a synodic period later:
  // the opposition just passed is never given.
  for (const double after : {1.0 / 24.0, 1.0, 25.0, 440.0}) {
    const double start = first.t + after;
    const OppositionSearch next = FindOpposition(ceres, start, SunTable(start, start + 1000.0));
    ASSERT_TRUE(next.found) << after;
    EXPECT_NEAR(next.t - first.t, synodic, 15.0) << after;
  }
  // From the very instant of the opposition it is that one.
  const OppositionSearch same = FindOpposition(ceres, first.t - 0.01, SunTable(t0, t0 + 1000.0));
  EXPECT_NEAR(same.t, first.t, 0.002);
}

TEST_F(ScanTest, TheSunTableFindsTheOppositionsTheSeriesFind) {
  const double t0 = JulianDate(2024, 5, 2, 0, 0);
  const SunTable table(t0, t0 + 2100.0);
  const SunTable series(t0, t0 - 1.0);  // an empty span: every Sun from the series
  for (const OrbitType& sample : samples::MixedElements()) {
    // Only orbits with e < 0.99 and a > 1 AU have oppositions searched. The e test comes first, so
    // parabolic and hyperbolic orbits never reach the a test, whose value would be infinite or
    // negative.
    if (!(sample.e < 0.99 && sample.q / (1.0 - sample.e) > 1.0)) continue;
    OrbitType elements = sample;
    const OppositionSearch fromTable = FindOpposition(elements, t0, table);
    const OppositionSearch fromSeries = FindOpposition(elements, t0, series);
    EXPECT_EQ(fromTable.found, fromSeries.found) << sample.Name;
    // 1e-3 day is about 86 seconds.
    EXPECT_NEAR(fromTable.t, fromSeries.t, 1e-3) << sample.Name;
  }
}

TEST_F(ScanTest, SkippedFilesAreCountedAndUnreadableOnesReported) {
  WriteMixed();
  ASSERT_TRUE(WriteFileReplacing(settings.EphemPath + "GARBAGE.ELM", "no elements here\r\n"));
  ASSERT_TRUE(WriteFileReplacing(settings.EphemPath + "EMPTY.ELM", ""));
  ASSERT_TRUE(WriteFileReplacing(settings.EphemPath + "NOTES.TXT", "not matched by the mask\r\n"));
  std::filesystem::create_directories(settings.EphemPath + "SUB.ELM");  // a directory is no file
  for (bool opposition : {false, true}) {
    const ScanTable table = opposition ? Oppositions() : Elements();
    // Of the extra entries, only GARBAGE.ELM and EMPTY.ELM count as skipped. The mask keeps
    // NOTES.TXT out, and the directory SUB.ELM is not taken as a file.
    EXPECT_EQ(table.skipped, 2);
    EXPECT_FALSE(table.text.empty());
  }
  // A file that disappears between the listing and its reading cannot be opened.
  RecordingProgress progress;
  // Reading a missing file gives a message; reported as kCannotOpen, it must reach CannotOpen and
  // count as skipped.
  const ScanRun run = RunScan({settings.EphemPath + "GONE.ELM"},
                              [](const std::string& file) {
                                ScanOutcome outcome;
                                OrbitType elements;
                                outcome.message = elements.Read(file).value_or("");
                                outcome.kind = ScanOutcome::Kind::kCannotOpen;
                                return outcome;
                              },
                              ScanOrder::kDescending, progress);
  EXPECT_EQ(run.skipped, 1);
  ASSERT_EQ(progress.messages.size(), 1u);
  EXPECT_NE(progress.messages[0].find("Cannot open"), std::string::npos);
}

TEST_F(ScanTest, StopListsWhatWasFoundSoFar) {
  WriteMixed();
  request.magnitudeLimit = 30.0f;
  request.altitudeLimit = static_cast<float>(-90.0 * kDegToRad);
  // The scan must stop after exactly three files, so it asks StopRequested before taking each
  // further file. Sorted by bytes, "12P_Pons" < "29P_S-W" < "2P_Encke", since '1' < '2' and '9' <
  // 'P'.
  RecordingProgress progress(3);
  const ScanTable table = ScanElems(request, settings, progress);
  EXPECT_EQ(progress.files.size(), 3u);
  // The first three files by name: 12P_Pons, 29P_S-W, 2P_Encke.
  EXPECT_EQ(ListedNames(table.text).size(), 3u);
  EXPECT_TRUE(Lists(table.text, "2P/Encke"));
}

TEST_F(ScanTest, WithoutMemoryThereIsNoTable) {
  WriteMixed();
  // The probe reports 1000 free. The previous probe is restored at once, so later tests see the
  // real one even if an expectation fails.
  const FreeMemoryProbe previous = SetFreeMemoryProbe([]() -> std::uint64_t { return 1000; });
  const ScanTable table = Elements();
  SetFreeMemoryProbe(previous);
  EXPECT_TRUE(table.outOfMemory);
  EXPECT_TRUE(table.text.empty());
}

TEST_F(ScanTest, FixedDirectoryMatchesTheExpectedTables) {
  WriteMixed();
  ExpectTableIs(Elements().text, "scan_elements.txt");
  request.jd = JulianDate(2024, 5, 2, 0, 0);
  // The opposition table is compared at 0 h with a 20-degree altitude limit. Both texts must match
  // the stored files byte for byte.
  request.altitudeLimit = static_cast<float>(20.0 * kDegToRad);
  ExpectTableIs(Oppositions().text, "scan_oppositions.txt");
}

TEST_F(ScanTest, OppositionDatesAgreeWithPyEphem) {
  const std::vector<OrbitType> mixed = samples::MixedElements();
  // The search starts at dynamical time, and PyEphem is given the same instant.
  const double t0 = JulianDate(2024, 5, 2, 0, 0) + settings.DeltaT / 86400.0;
  std::ostringstream requests;
  requests.precision(12);
  std::vector<double> found;
  const SunTable sun(t0, t0 + 1000.0);
  for (int k = 0; k < 5; ++k) {  // Ceres, Pallas, Juno, Vesta, Hygiea
    OrbitType elements = mixed[static_cast<std::size_t>(k)];
    const OppositionSearch search = FindOpposition(elements, t0, sun);
    ASSERT_TRUE(search.found) << elements.Name;
    found.push_back(search.t);
    // Each request line gives the start, the word "perihelion", the epoch, q, e, the three angles
    // in degrees, Tp, m0 and kmag.
    requests << t0 << " perihelion " << t0 << " " << elements.q << " " << elements.e << " " << elements.i / kDegToRad
             << " " << elements.o / kDegToRad << " " << elements.w / kDegToRad << " " << elements.Tp << " " << elements.m0
             << " " << elements.kmag << "\n";
  }
  const std::vector<std::vector<double>> rows = testing::RunPyEphemScript("pyephem_opposition.py", requests.str());
  ASSERT_EQ(rows.size(), found.size());
  for (std::size_t k = 0; k < found.size(); ++k) {
    // The first number of each row is PyEphem's opposition date, which must agree to within 0.05
    // day (72 minutes).
    EXPECT_NEAR(found[k], rows[k][0], 0.05) << mixed[k].Name;
  }
}

}  // namespace
}  // namespace qv

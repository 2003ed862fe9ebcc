// quelvara-reduce on a generated night: a damaged frame, one without pointing and one of
// another field named with their cause and told by the exit status, the rest reported with the
// same lines as the series engine gives the window, the same bytes on every run and thread
// count, and the command lines it refuses.
#include "measurement/reduce_tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "core/angle_units.h"
#include "reports/ades_report.h"
#include "reports/report_journal.h"
#include "reports/report_lines.h"
#include "night/series_measurement.h"
#include "platform/host/files.h"
#include "support/generated_night.h"

namespace qv {
namespace {

using testing::Reduce;
using testing::ToolRun;

// A missing file reads as "(missing)", so absence shows up as a plain string in comparisons and
// failure messages.
std::string Read(const std::string& path) { return ReadWholeFile(path).value_or("(missing)"); }

// The settings of a night with what ADES needs, beside its frames; returns the object's
// places on the first and the last frame, as the observer's clicks give them.
std::vector<std::string> WriteToolSettings(const test::GeneratedNight& night, testing::TempDir& directory) {
  // The night's settings get an observer and a telescope.
  // SettingsThatGiveNoAdesFileEndWithAFailure shows that without a telescope no ADES.PSV is
  // written.
  InitDataType settings = night.settings;
  settings.Name = "Night Observer";
  settings.Scope = "0.25-m f/5.0 reflector";
  directory.Write(kSettingsFileName, settings.Serialize());
  directory.Write(kReportSettingsFileName, "EMail=night@example.org\r\nTextCatalogCode=UCAC4\r\n");
  const test::NightFrameTruth& first = night.frames.front();
  const test::NightFrameTruth& last = night.frames.back();
  // Returned as strings because they go straight onto the command line after -p.
  return {std::to_string(first.objectX), std::to_string(first.objectY), std::to_string(last.objectX),
          std::to_string(last.objectY)};
}

// Seven frames, named N001 to N007. Index 2 is damaged, index 3 has no pointing and index 5 shows
// another field, so the failures are N003.FIT and N006.FIT, while N004.FIT is measured.
class ReduceToolNight : public ::testing::Test {
 protected:
  void SetUp() override {
    test::NightPlan plan;
    plan.frames = 7;
    plan.damagedFrames = {2};
    plan.noPointingFrames = {3};
    plan.otherFieldFrames = {5};
    plan.seed = 11;
    night = test::WriteNight(plan, directory);
    places = WriteToolSettings(night, directory);
  }

  // The glob is the last argument, so tests pop it to give explicit frames instead. The thread
  // count is one unless a test passes another.
  std::vector<std::string> Args(const std::string& output, const std::string& threads = "1") const {
    return {"-c", directory.path() + "FIELD.CAT", "-s", directory.path() + kSettingsFileName, "-p",     places[0], places[1], places[2], places[3],
            "-n", "QV0001",                              "-o",     directory.path() + output,
            "-j", threads,                               directory.path() + "CCD/*.fit"};
  }

  testing::TempDir directory;
  test::GeneratedNight night;
  std::vector<std::string> places;
};

TEST_F(ReduceToolNight, NamesTheFramesItCannotMeasureAndReportsTheRest) {
  // Status 1 because two frames fail, even though the rest are reported.
  const ToolRun run = Reduce(Args("out"));
  EXPECT_EQ(run.status, 1) << run.err;
  // The damaged frame and the one of another field, each with its cause.
  EXPECT_NE(run.err.find("N003.FIT: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("N006.FIT: "), std::string::npos) << run.err;
  // The frame without pointing is measured all the same, and says how it was found.
  EXPECT_NE(run.err.find("N004.FIT: The frame's header gives no pointing"), std::string::npos) << run.err;
  // The damaged frame still gets a row, its values left blank before "unreadable".
  EXPECT_NE(run.out.find("N003.FIT         " + std::string(89, ' ') + "unreadable"), std::string::npos) << run.out;
  // A measured frame's time to the millisecond, under its heading.
  const std::size_t heading = run.out.find("mid-exposure (UT)        RA (J2000)");
  ASSERT_NE(heading, std::string::npos) << run.out;
  std::smatch time;
  ASSERT_TRUE(std::regex_search(run.out, time, std::regex("\\n(N001.FIT +)(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3})  ")))
      << run.out;
  // heading is an offset into the whole output. It can equal the width of N001.FIT's name column
  // only if the heading stands on the first line, starting at the column where the times begin.
  EXPECT_EQ(time[1].length(), heading) << run.out;
  EXPECT_NE(run.out.find("not solved"), std::string::npos);
  EXPECT_NE(run.out.find("motion fit: linear"), std::string::npos) << run.out;

  const std::string creport = Read(directory.path() + "out/" + CReportFileName);
  const std::string ades = Read(directory.path() + "out/" + AdesFileName);
  std::size_t lines = 0;
  // Each measured frame carries the designation once. Seven frames minus N003 and N006 leaves 5.
  for (std::size_t at = creport.find("QV0001"); at != std::string::npos; at = creport.find("QV0001", at + 1)) ++lines;
  EXPECT_EQ(lines, 5u) << creport;
  // rfind at position 0 tests whether the file starts with this sequence.
  EXPECT_EQ(creport.rfind("\r\nCOD XXX\r\n", 0), 0u) << creport;
  EXPECT_NE(ades.find(kAdesColumns), std::string::npos) << ades;

  // The window's road: the same engine, the same lines.
  SeriesInput input;
  // The engine is fed as the window feeds it: frames sorted by mid-exposure, with settings parsed
  // from the same file the tool read.
  input.frames = SortByMidExposure(
      {night.frames[0].path, night.frames[1].path, night.frames[2].path, night.frames[3].path, night.frames[4].path,
       night.frames[5].path, night.frames[6].path},
      night.settings);
  ASSERT_TRUE(ReadWholeFile(directory.path() + kSettingsFileName));
  // Defaults come first, so fields absent from the file keep their default values.
  input.settings.SetDefaults();
  input.settings.Parse(*ReadWholeFile(directory.path() + kSettingsFileName));
  // Set by hand, as -c sets it for the tool.
  input.settings.StarCatalog = directory.path() + "FIELD.CAT";
  input.report.Parse("TextCatalogCode=UCAC4\r\n");
  input.object.firstX = std::stod(places[0]);
  input.object.firstY = std::stod(places[1]);
  input.object.lastX = std::stod(places[2]);
  input.object.lastY = std::stod(places[3]);
  input.object.temporaryDesignation = "QV0001";
  const SeriesResult result = MeasureSeries(input);
  std::string expected;
  // EveryNthFrame with 1 keeps every frame. The engine's CREPORT lines, joined with CRLF, must
  // appear in the tool's file as one unbroken block.
  for (const ReportFileText& file : SeriesReportFiles(result, EveryNthFrame(result, 1)))
    if (file.name == CReportFileName)
      for (const std::string& line : file.lines) expected += line + "\r\n";
  ASSERT_FALSE(expected.empty());
  EXPECT_NE(creport.find(expected), std::string::npos) << creport << "\n---\n" << expected;
}

TEST_F(ReduceToolNight, WritesTheSameBytesOnEveryRun) {
  // Runs with one thread, with two, and once more with one. Stdout and both reports must match
  // byte for byte.
  const ToolRun one = Reduce(Args("one"));
  const ToolRun two = Reduce(Args("two", "2"));
  const ToolRun again = Reduce(Args("one"));
  EXPECT_EQ(one.out, two.out);
  EXPECT_EQ(one.out, again.out);
  for (const char* name : {CReportFileName, AdesFileName}) {
    const std::string a = Read(directory.path() + "one/" + name);
    EXPECT_NE(a, "(missing)") << name;
    EXPECT_EQ(a, Read(directory.path() + "two/" + name)) << name;
  }
}

TEST_F(ReduceToolNight, LeavesOutWhatItIsToldTo) {
  // Only the good frames, every second of them: nothing failed, nothing to complain of.
  std::vector<std::string> args = Args("every");
  // The glob is replaced by the five good frames. Every second of five keeps three, and with no
  // failures the status is 0.
  args.pop_back();
  for (int k : {0, 1, 3, 4, 6}) args.push_back(night.frames[k].path);
  args.insert(args.begin(), {"--every", "2"});
  const ToolRun run = Reduce(args);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string creport = Read(directory.path() + "every/" + CReportFileName);
  std::size_t lines = 0;
  for (std::size_t at = creport.find("QV0001"); at != std::string::npos; at = creport.find("QV0001", at + 1)) ++lines;
  EXPECT_EQ(lines, 3u) << creport;
  EXPECT_NE(run.out.find("left out"), std::string::npos);
}

// The names in a directory, sorted.
std::vector<std::string> NamesIn(const std::string& directory) {
  std::vector<std::string> names;
  // Sorted so the comparisons do not depend on the order the directory is listed in.
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Drops the first occurrence of the option and the given number of words after it; for example,
// "-n" takes "QV0001" with it. If the option is absent, args are returned unchanged.
std::vector<std::string> Without(std::vector<std::string> args, const std::string& option, std::size_t values) {
  const auto at = std::find(args.begin(), args.end(), option);
  if (at != args.end()) args.erase(at, at + 1 + static_cast<std::ptrdiff_t>(values));
  return args;
}

TEST_F(ReduceToolNight, RefusesAnObjectNothingNames) {
  // No elements, no known object at the place, no -n: the lines would carry a placeholder.
  const ToolRun run = Reduce(Without(Args("unnamed"), "-n", 1));
  // Refused before any frame is touched, so no CREPORT.TXT exists.
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("give its temporary designation with -n"), std::string::npos) << run.err;
  EXPECT_EQ(Read(directory.path() + "unnamed/" + CReportFileName), "(missing)");
}

TEST_F(ReduceToolNight, ReplacesBothReportsTogetherOrNeither) {
  const std::string out = directory.path() + "pair/";
  ASSERT_EQ(Reduce(Args("pair")).status, 1);
  const std::string creport = Read(out + CReportFileName), ades = Read(out + AdesFileName);
  ASSERT_NE(ades, "(missing)");

  // ADES.PSV cannot be replaced (its new file's place is taken): CREPORT.TXT stays as well.
  std::filesystem::create_directory(out + NewFileName(AdesFileName));
  std::vector<std::string> every = Args("pair");
  every.insert(every.begin(), {"--every", "2"});
  const ToolRun refused = Reduce(every);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("cannot write " + out + AdesFileName), std::string::npos) << refused.err;
  EXPECT_EQ(Read(out + CReportFileName), creport);
  EXPECT_EQ(Read(out + AdesFileName), ades);
  // The old pair and the blocking directory remain, and no new CREPORT file is left behind.
  EXPECT_EQ(NamesIn(out), (std::vector<std::string>{AdesFileName, NewFileName(AdesFileName), CReportFileName}));

  // Once it can, both change.
  std::filesystem::remove(out + NewFileName(AdesFileName));
  // Still status 1, since the damaged frames are in the glob. Both files change because --every 2
  // keeps fewer lines than the first run did.
  EXPECT_EQ(Reduce(every).status, 1);
  EXPECT_NE(Read(out + CReportFileName), creport);
  EXPECT_NE(Read(out + AdesFileName), ades);
  EXPECT_EQ(NamesIn(out), (std::vector<std::string>{AdesFileName, CReportFileName}));
}

TEST_F(ReduceToolNight, SettingsThatGiveNoAdesFileEndWithAFailure) {
  // The first run leaves both reports in noades/ to show that the earlier ADES.PSV is removed.
  ASSERT_EQ(Reduce(Args("noades")).status, 1);
  // Settings without the telescope: no ADES.PSV, and none of the earlier run beside the new
  // CREPORT.TXT.
  InitDataType settings = night.settings;
  settings.Name = "Night Observer";
  settings.Scope = "";
  directory.Write(kSettingsFileName, settings.Serialize());
  std::vector<std::string> good = Args("noades");
  // Only good frames are given, so the missing ADES file is the only failure behind status 1.
  good.pop_back();
  for (int k : {0, 1, 3, 4, 6}) good.push_back(night.frames[k].path);
  const ToolRun run = Reduce(good);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("ADES.PSV not written: it needs"), std::string::npos) << run.err;
  EXPECT_NE(Read(directory.path() + "noades/" + CReportFileName), "(missing)");
  EXPECT_EQ(NamesIn(directory.path() + "noades/"), std::vector<std::string>{CReportFileName});
}

// A near-Earth object at 15"/min (a 15-pixel trail in a minute): every line the reducer
// reports lies within 0.3 pixels of the truth, with the trail's error.
TEST(ReduceTool, ReportsTheTrailOfAFastObjectNearTheTruth) {
  test::NightPlan plan;
  plan.frames = 5;
  plan.objectRate_arcsecPerMin = 15;
  plan.objectSnr = 100;
  plan.seed = 3;
  testing::TempDir directory;
  const test::GeneratedNight night = test::WriteNight(plan, directory);
  const std::vector<std::string> places = WriteToolSettings(night, directory);
  const ToolRun run = Reduce({"-c", directory.path() + "FIELD.CAT", "-s", directory.path() + kSettingsFileName, "-p",
                              places[0], places[1], places[2], places[3], "-n", "QV0001", "-o",
                              directory.path() + "out", directory.path() + "CCD/*.fit"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Lines before the header row starting "permID|" are skipped. Each row after it is split on '|',
  // with fields 6 and 7 read as RA and Dec in degrees and fields 8 and 9 as their errors.
  std::istringstream ades(Read(directory.path() + "out/" + AdesFileName));
  std::string line;
  bool inTable = false;
  int rows = 0;
  while (std::getline(ades, line)) {
    // The file has CRLF lines; the trailing CR would otherwise end up in the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("permID|", 0) == 0) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '|');) fields.push_back(cell);
    ASSERT_GE(fields.size(), 10u) << line;
    const double ra_deg = std::stod(fields[6]), de_deg = std::stod(fields[7]);
    double nearest = 1e9;
    for (const test::NightFrameTruth& truth : night.frames)
      nearest = std::min(nearest, std::hypot((ra_deg / 15 - truth.objectRa) * 54000 * std::cos(de_deg * kDegToRad),
                                             (de_deg - truth.objectDe) * 3600));
    // The pixel limit is turned into arcseconds with the plan's plate scale.
    EXPECT_LT(nearest, 0.3 * plan.arcsecPerPixel) << line;
    // The fit's error with the plate's, well below the 0.5 pixels of a place not measured.
    EXPECT_LT(std::stod(fields[8]), 0.3) << line;
    EXPECT_LT(std::stod(fields[9]), 0.3) << line;
    ++rows;
  }
  // One row per frame: all five are reported.
  EXPECT_EQ(rows, plan.frames);
}

TEST(ReduceTool, RefusesWrongCommandLines) {
  testing::TempDir directory;
  // A settings file holding only "x" is refused as damaged. GOOD.INI holds defaults, so the later
  // cases fail on what comes after it.
  const std::string settings = directory.Write(kSettingsFileName, "x\r\n");
  InitDataType defaults;
  defaults.SetDefaults();
  const std::string good = directory.Write("GOOD.INI", defaults.Serialize());
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--movers", "-p", "1", "2", "3", "4", "-o", "out", "a.fit"}, "take no object"},
      {{"--movers", "--all-known", "-o", "out", "a.fit"}, "not both"},
      {{"--min-frames", "2", "-o", "out", "a.fit"}, "from 3 up"},
      {{"-e", "x.elm", "-p", "1", "2", "3", "4", "-o", "out", "a.fit"}, "give the object once"},
      {{"-p", "1", "2", "3", "-o", "out"}, "four pixel coordinates"},
      {{"-p", "1", "2", "3", "4", "a.fit"}, "output directory"},
      {{"-p", "1", "2", "3", "4", "-o", "out"}, "give the frames"},
      {{"-j", "0", "-p", "1", "2", "3", "4", "-o", "out", "a.fit"}, "no number from 1 up"},
      {{"-jx", "-p", "1", "2", "3", "4", "-o", "out", "a.fit"}, "no number from 1 up"},
      {{"--frobnicate"}, "unknown option"},
      {{"-s", directory.path() + "none.ini", "-p", "1", "2", "3", "4", "-o", "out", "a.fit"}, "cannot read the settings"},
      {{"-s", settings, "-p", "1", "2", "3", "4", "-o", "out", "a.fit"}, "damaged"},
      {{"-s", good, "-c", directory.path() + "none.cat", "-p", "1", "2", "3", "4", "-o", "out", "a.fit"},
       "cannot read the catalogue"},
      {{"-s", good, "-d", "2026 QQ9", "--store", directory.path() + "none.qvo", "-o", "out", "a.fit"}, "none.qvo"},
      {{"-s", good, "-e", directory.path() + "none.elm", "-o", "out", "a.fit"}, "none.elm"},
      {{"-s", good, "-n", "QV-1", "-p", "1", "2", "3", "4", "-o", "out", "a.fit"}, "no temporary designation"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Reduce(c.args);
    // Every refused command line must give status 2 and name its cause on stderr.
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  const ToolRun help = Reduce({"--help"});
  // --help is not a failure: status 0, with the usage on stdout.
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: quelvara-reduce"), std::string::npos);
}

}  // namespace
}  // namespace qv

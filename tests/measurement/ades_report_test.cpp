#include "reports/ades_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "measurement/report_file_doubles.h"
#include "reports/report_observation.h"
#include "support/ades_psv_check.h"

namespace qv {
namespace {

// The rows of a file that must follow the rules; its faults fail the test.
std::vector<testing::AdesRowValues> ValidRows(const std::vector<std::string>& lines) {
  const testing::AdesPsvCheck check = testing::CheckAdesPsv(lines);
  for (const std::string& fault : check.faults) ADD_FAILURE() << fault;
  return check.rows;
}

InitDataType Settings() {
  InitDataType s;
  s.SetDefaults();
  s.ObsCode = "     A12";
  s.ObsName = "Test Observatory";
  s.Name = "Anna Maria Observer";
  s.Street = "2 Dome Lane";
  s.City = "Skytown";
  s.Scope = "0.35-m f/10 Schmidt-Cassegrain";
  s.StarCatalog = "*A2*";
  s.MagBand = 'V';
  return s;
}

ReportedObject Observation(const std::string& shortName, double ra_hours, double de_deg) {
  ReportedObject o;
  o.shortName = shortName;
  o.ra_hours = ra_hours;
  o.de_deg = de_deg;
  o.photometry = true;
  o.mag = 17.26F;
  o.date = {2024, 1, 2, 3, 4, 5};
  o.observer = "A. M. Observer";
  return o;
}

// The CREPORT.TXT line read back (hours, degrees).
void CoordinatesOf(const std::string& line, double& ra_hours, double& de_deg) {
  ra_hours = std::stod(line.substr(32, 2)) + std::stod(line.substr(35, 2)) / 60 + std::stod(line.substr(38, 6)) / 3600;
  de_deg = std::stod(line.substr(45, 2)) + std::stod(line.substr(48, 2)) / 60 + std::stod(line.substr(51, 5)) / 3600;
  if (line[44] == '-') de_deg = -de_deg;
}

// One file of several observations: valid, one row per observation, and each row the same
// observation as the line of CREPORT.TXT within the rounding of both.
TEST(AdesReportTest, AFileOfSeveralObservationsFollowsTheRules) {
  const InitDataType settings = Settings();
  ReportSettingsType report;
  const ReportedObject observations[] = {
      Observation("(433) Eros", 23.9999999, 0.0 - 0.25 / 3600),
      Observation("1998 XB", 5.123456, -0.5),
      Observation("C/1995 O1", 12.5, 45.123),
      Observation("29P", 0.000001, -89.99),
      Observation("", 18.0, 10.0),
  };
  for (const bool extraDigit : {false, true}) {
    SCOPED_TRACE(extraDigit ? "/ED" : "plain");
    std::vector<std::string> lines = AdesHeader(settings, "A. M. Observer");
    std::vector<std::string> creport;
    for (const ReportedObject& o : observations) {
      lines.push_back(AdesRow(o, settings, report, extraDigit, 0.234, 0.0));
      creport.push_back(CReportLine(o, settings, extraDigit));
    }
    const auto rows = ValidRows(lines);
    ASSERT_EQ(rows.size(), std::size(observations));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      double ra = 0, de = 0;
      CoordinatesOf(creport[i], ra, de);
      auto row = rows[i];
      double dRa = (std::stod(row["ra"]) - ra * 15.0) * 3600.0;
      if (dRa > 180.0 * 3600.0) dRa -= 360.0 * 3600.0;
      if (dRa < -180.0 * 3600.0) dRa += 360.0 * 3600.0;
      dRa *= std::cos(de * std::acos(-1.0) / 180.0);
      const double dDe = (std::stod(row["dec"]) - de) * 3600.0;
      // 0.005 s of time and 0.05" (half of that with /ED) against 1e-5 degree.
      EXPECT_LT(std::abs(dRa), extraDigit ? 0.02 : 0.1) << i;
      EXPECT_LT(std::abs(dDe), extraDigit ? 0.01 : 0.06) << i;
      EXPECT_EQ(row["rmsRA"], "0.23");
      // 0 is not positive: the smallest value written stands for it (it was left out).
      EXPECT_EQ(row["rmsDec"], "0.00010");
      EXPECT_EQ(row["astCat"], "USNOA2");
      EXPECT_EQ(row["mag"], "17.3");
    }
  }
}

TEST(AdesReportTest, UncertaintiesWithTwoSignificantDigits) {
  const struct {
    double arcsec;
    const char* text;
  } cases[] = {
      {0.234, "0.23"}, {0.0456, "0.046"}, {1.26, "1.3"},     {12.3, "12"},       {0.996, "1.00"},
      {0.0, "0.00010"}, {-1.0, "0.00010"}, {3e-6, "0.00010"}, {1e9, "9999999"},
  };
  for (const auto& c : cases) EXPECT_EQ(AdesUncertainty(c.arcsec), c.text) << c.arcsec;
}

TEST(AdesReportTest, DesignationsFromTheShortName) {
  const struct {
    const char* shortName;
    const char* permID;
    const char* provID;
    const char* trkSub;
  } cases[] = {
      {"433", "433", "", ""},          {"(433) Eros", "433", "", ""}, {"00433", "433", "", ""},
      {"1998 XB", "", "1998 XB", ""},  {"2024 AB12", "", "2024 AB12", ""}, {"C/1995 O1", "", "C/1995 O1", ""},
      {"29P", "29P", "", ""},          {"", "", "", "Object"},           {"MyObj-1", "", "", "MyObj1"},
  };
  for (const auto& c : cases) {
    const AdesDesignation d = AdesDesignationOf(c.shortName);
    EXPECT_EQ(d.permID, c.permID) << c.shortName;
    EXPECT_EQ(d.provID, c.provID) << c.shortName;
    EXPECT_EQ(d.trkSub, c.trkSub) << c.shortName;
  }
}

// A known object from the orbit store, or the observer's temporary designation, names the
// row whatever the short name of loaded elements says.
TEST(AdesReportTest, TheStoreDesignationOrATemporaryOneNamesTheRow) {
  const InitDataType settings = Settings();
  ReportSettingsType report;
  const struct {
    const char* designation;
    const char* temporary;
    const char* column;
    const char* value;
  } cases[] = {
      {"(433) Eros", "", "permID", "433"},
      {"2024 AB1", "", "provID", "2024 AB1"},
      {"C/2025 K1-B", "", "provID", "C/2025 K1-B"},
      {"73P-A", "", "permID", "73P-A"},
      {"", "QV0001", "trkSub", "QV0001"},
  };
  std::vector<std::string> lines = AdesHeader(settings, "A. M. Observer");
  for (const auto& c : cases) {
    ReportedObject o = Observation("", 5.0, 10.0);
    o.shortName = "   Placehld";  // loaded elements of another object lose to the store
    if (*c.designation) o.designation = orbits::ReadDesignation(c.designation);
    o.temporaryDesignation = c.temporary;
    lines.push_back(AdesRow(o, settings, report, false, 0.3, 0.2));
  }
  const auto rows = ValidRows(lines);
  ASSERT_EQ(rows.size(), std::size(cases));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].at(cases[i].column), cases[i].value) << cases[i].designation;
  }
}

// A bar in the free texts of the settings would end a header value: the file stays valid.
TEST(AdesReportTest, ABarInTheSettingsKeepsTheFileValid) {
  InitDataType settings = Settings();
  settings.ObsName = "Hill | Top";
  settings.Street = "1 Lane|2";
  settings.Name = "Ann|Lee";
  settings.Scope = "0.35-m f/10 Schmidt-Cassegrain | Astro";
  const std::vector<std::string> header = AdesHeader(settings, "");
  EXPECT_TRUE(testing::CheckAdesPsv(header).faults.empty());
  for (const std::string& line : header)
    if (line.rfind("! ", 0) == 0) EXPECT_EQ(line.find('|'), std::string::npos) << line;
  EXPECT_NE(std::find(header.begin(), header.end(), "! name Hill / Top"), header.end());
}

TEST(AdesReportTest, TheTelescopeFromItsDescription) {
  EXPECT_EQ(InitialsAndSurname("John Henry Smith"), "J. H. Smith");
  EXPECT_EQ(InitialsAndSurname("J. H. Smith"), "J. H. Smith");
  InitDataType settings = Settings();
  const auto header = AdesHeader(settings, "A. M. Observer");
  const std::vector<std::string> telescope(header.end() - 6, header.end() - 1);
  EXPECT_EQ(telescope, (std::vector<std::string>{"# telescope", "! name 0.35-m f/10 Schmidt-Cassegrain",
                                                 "! design Schmidt-Cassegrain", "! aperture 0.35", "! detector CCD"}));
  settings.Scope = "400mm Newton";
  const auto newton = AdesHeader(settings, "");
  EXPECT_EQ(std::vector<std::string>(newton.end() - 4, newton.end() - 2),
            (std::vector<std::string>{"! design Reflector", "! aperture 0.40"}));
}

// Settings without what the schema requires: each missing fact named, and the observation's
// files without ADES.PSV; with them all, the file is there and valid.
TEST(AdesReportTest, WhatTheSettingsLackKeepsTheFileUnwritten) {
  const struct {
    const char* what;
    void (*spoil)(InitDataType&, ReportSettingsType&, std::string&);
    const char* named;  // in the first entry
    std::size_t count = 1;
  } cases[] = {
      {"no telescope", [](InitDataType& s, ReportSettingsType&, std::string&) { s.Scope.clear(); }, "design", 2},
      {"no aperture", [](InitDataType& s, ReportSettingsType&, std::string&) { s.Scope = "my Reflector"; }, "aperture"},
      {"no design", [](InitDataType& s, ReportSettingsType&, std::string&) { s.Scope = "0.3 m"; }, "design"},
      {"a bar in the code", [](InitDataType& s, ReportSettingsType&, std::string&) { s.ObsCode = "A|2"; },
       "observatory code"},
      {"no name", [](InitDataType& s, ReportSettingsType&, std::string& observer) {
         s.Name.clear();
         observer.clear();
       }, "name"},
      {"a text catalogue without code",
       [](InitDataType& s, ReportSettingsType& r, std::string&) {
         s.StarCatalog = "/obs/FIELD.CAT";
         r.TextCatalogCode.clear();
       },
       "code of the text catalogue"},
      {"a text catalogue with a bad code",
       [](InitDataType& s, ReportSettingsType& r, std::string&) {
         s.StarCatalog = "/obs/FIELD.CAT";
         r.TextCatalogCode = "Gaia|3";
       },
       "code of the text catalogue"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InitDataType settings = Settings();
    ReportSettingsType report;
    std::string observer = "A. M. Observer";
    EXPECT_TRUE(AdesMissingSettings(settings, report, observer).empty());
    c.spoil(settings, report, observer);
    const std::vector<std::string> missing = AdesMissingSettings(settings, report, observer);
    ASSERT_EQ(missing.size(), c.count);
    EXPECT_NE(missing[0].find(c.named), std::string::npos) << missing[0];
  }
  // Only one of the names: it stands as submitter and measurer both.
  InitDataType settings = Settings();
  settings.Name.clear();
  ReportSettingsType report;
  ValidRows(AdesHeader(settings, "Anna Observer"));
  EXPECT_EQ(AdesSubmitter(settings, "Anna Observer"), "A. Observer");
  settings = Settings();
  EXPECT_EQ(AdesMeasurer(settings, ""), "A. M. Observer");
  // A text catalogue with its code: a valid file.
  settings.StarCatalog = "/obs/FIELD.CAT";
  report.TextCatalogCode = "Gaia3";
  ASSERT_TRUE(AdesMissingSettings(settings, report, "").empty());
  std::vector<std::string> lines = AdesHeader(settings, "");
  lines.push_back(AdesRow(Observation("1998 XB", 5.1, -0.5), settings, report, false, 0.3, 0.2));
  const auto rows = ValidRows(lines);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("astCat"), "Gaia3");
}

// The file has one table: a stacked measure's notes "K" adds the notes column to a file of
// single frames (each row already there gets an empty value), and a single frame added to a
// file with notes gets an empty one. Every file stays valid and keeps its rows.
TEST(AdesReportTest, TheNotesColumnComesWithTheFirstStackedMeasure) {
  const InitDataType settings = Settings();
  const ReportSettingsType report;
  const auto text = [](const std::vector<std::string>& lines) {
    std::string t;
    for (const std::string& line : lines) t += line + "\r\n";
    return t;
  };
  ReportedObject single = Observation("1998 XB", 5.1, -0.5);
  ReportedObject stacked = Observation("(433) Eros", 6.2, 10.5);
  stacked.stacked = true;
  const std::string singleRow = AdesRow(single, settings, report, false, 0.3, 0.2);
  const std::string stackedRow = AdesRow(stacked, settings, report, false, 0.3, 0.2);
  EXPECT_EQ(AdesNotes(single), "");
  EXPECT_EQ(AdesNotes(stacked), "K");

  const std::string plain = text(AdesHeader(settings, "A. M. Observer")) + singleRow + "\r\n";
  // A single frame on a file without notes: appended as it always was.
  EXPECT_EQ(AdesFileWithRow(plain, singleRow, ""), plain + singleRow + "\r\n");
  // The stacked one changes the table.
  const std::string withStack = AdesFileWithRow(plain, stackedRow, "K");
  const std::string mixed = AdesFileWithRow(withStack, singleRow, "");
  EXPECT_EQ(mixed.compare(0, withStack.size(), withStack), 0);
  const auto rows = ValidRows(SplitLines(mixed));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(rows[0].count("notes"));
  EXPECT_EQ(rows[1].at("notes"), "K");
  EXPECT_EQ(rows[1].at("permID"), "433");
  EXPECT_FALSE(rows[2].count("notes"));
  EXPECT_EQ(rows[0].at("provID"), rows[2].at("provID"));
  // A file set up by a stacked measure has the column from its header on.
  const std::string started = text(AdesHeader(settings, "A. M. Observer", true)) + stackedRow + "|K\r\n";
  const auto startedRows = ValidRows(SplitLines(AdesFileWithRow(started, stackedRow, "K")));
  ASSERT_EQ(startedRows.size(), 2u);
  EXPECT_EQ(startedRows[1].at("notes"), "K");
}

// Through the report writer: single frames, a stacked measure, another single frame. CREPORT
// and AREPORT mark only the stacked line, ADES.PSV stays one valid table, and the stacked
// row carries the stack's time.
TEST(AdesReportTest, AStackedMeasureAmongSingleFramesKeepsTheFilesValid) {
  ObservationSetup setup;
  setup.settings = Settings();
  setup.param.Observer = "A. M. Observer";
  setup.temporaryDesignation = "QV0001";
  setup.photometry = true;
  const ReportDay day{2024, 1, 3, "2024-01-03 10:00:00"};
  testing::MemoryReportFiles fs;
  testing::ScriptedQuestions questions;
  bool firstSave = true;
  const ImageDateTime times[] = {{2024, 1, 2, 3, 4, 5}, {2024, 1, 2, 3, 20, 30, 500}, {2024, 1, 2, 3, 40, 0}};
  for (int i = 0; i < 3; ++i) {
    setup.stacked = i == 1;
    setup.param.Date = times[i];
    const ReportedObject object = ObjectToReport(setup, 5.1 + i * 1e-4, -0.5, 17.5F);
    ASSERT_TRUE(WriteReportFiles(ObservationFiles(object, {0.1, 0.2, 0.3, 0.4, {"log"}}, setup, day), firstSave, fs,
                                 questions));
  }
  const std::vector<std::string> creport = SplitLines(fs.files["CREPORT.TXT"]);
  ASSERT_GE(creport.size(), 3u);
  const std::string stackedLine = creport[creport.size() - 2];
  EXPECT_EQ(stackedLine.substr(12, 3), " KC");
  EXPECT_EQ(stackedLine.substr(15, 17), "2024 01 02.13924 ");  // 03:20:30.5
  EXPECT_EQ(creport.back().substr(12, 3), "  C");
  const std::vector<std::string> areport = SplitLines(fs.files["AREPORT.TXT"]);
  EXPECT_EQ(areport[areport.size() - 2].substr(0, 56), stackedLine.substr(0, 56));
  const auto rows = ValidRows(SplitLines(fs.files["ADES.PSV"]));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].at("notes"), "K");
  EXPECT_EQ(rows[1].at("obsTime"), "2024-01-02T03:20:30.500Z");
  EXPECT_EQ(rows[1].at("trkSub"), "QV0001");
  EXPECT_FALSE(rows[0].count("notes") || rows[2].count("notes"));
  EXPECT_FALSE(fs.Exists(kReportJournalName));
}

}  // namespace
}  // namespace qv

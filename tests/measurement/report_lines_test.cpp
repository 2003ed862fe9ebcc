#include "reports/report_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

ReportedObject Eros() {
  ReportedObject o;
  o.name = "Eros";
  o.shortName = "(433) Eros";
  o.ra_hours = 23.0 + 59.0 / 60 + 59.996 / 3600;  // rounds up into the next day at 2 decimals
  o.de_deg = -(0.0 + 0.0 / 60 + 7.25 / 3600);      // between 0 and -1 degree
  o.photometry = true;
  o.mag = 12.34F;
  o.date = {1999, 5, 9, 21, 3, 25};
  o.observer = "Johannes Heinrich Schmidt";
  o.imageFile = "/home/obs/CCD/ER990509.FIT";
  return o;
}

InitDataType Settings() {
  InitDataType s;
  s.SetDefaults();
  s.ObsCode = "     999";
  s.MagBand = 'V';
  return s;
}

TEST(ReportLinesTest, ObservationLineOfEightyColumns) {
  const InitDataType settings = Settings();
  ReportedObject o = Eros();
  const std::string line = CReportLine(o, settings, false);
  // 23 59 59.996 rounds to the next hour of the day: 00 00 00.00, never 24 00 00.00.
  EXPECT_EQ(line, "     433Eros  C1999 05 09.87737 00 00 00.00 -00 00 07.3          12.3 V      999");
  EXPECT_EQ(line.size(), 80u);
  // The extra decimal takes the place of the blank after each coordinate, and the sixth
  // decimal of the day the blank in column 32.
  const std::string extra = CReportLine(o, settings, true);
  EXPECT_EQ(extra, "     433Eros  C1999 05 09.87737323 59 59.996-00 00 07.25         12.3 V      999");
  EXPECT_EQ(extra.size(), 80u);
  // Comets give a total magnitude, the blue band no letter, and no photometry no magnitude.
  o.comet = true;
  EXPECT_EQ(CReportLine(o, settings, false).substr(56), "         12.3 T      999");
  o.comet = false;
  InitDataType blue = settings;
  blue.MagBand = 'B';
  EXPECT_EQ(CReportLine(o, blue, false).substr(56), "         12.3        999");
  o.photometry = false;
  EXPECT_EQ(CReportLine(o, settings, false).substr(56), std::string(16, ' ') + "     999");
}

// Columns 1-12 from the orbit store's designation or the observer's temporary one; the
// placeholder of twelve full stops only for an object named by neither.
TEST(ReportLinesTest, DesignationColumnsOfKnownAndTemporaryObjects) {
  const struct {
    const char* designation;
    const char* temporary;
    const char* columns;
  } cases[] = {
      {"(1) Ceres", "", "00001       "},     {"100345", "", "A0345       "},
      {"1995 XA", "", "     J95X00A"},       {"2026 CA620", "", "     _QC0000"},
      {"C/2025 A1", "", "    CK25A010"},     {"1P", "", "0001P       "},
      {"", "QV0001", "     QV0001 "},        {"", "", "............"},
  };
  for (const auto& c : cases) {
    ReportedObject o = Eros();
    o.shortName.clear();
    o.name.clear();
    if (*c.designation) o.designation = orbits::ReadDesignation(c.designation);
    o.temporaryDesignation = c.temporary;
    EXPECT_EQ(ReportDesignationColumns(o), c.columns) << c.designation << c.temporary;
    EXPECT_EQ(CReportLine(o, Settings(), false).substr(0, 12), c.columns);
  }
  ReportedObject named = Eros();
  named.designation = orbits::ReadDesignation("2024 AB1");
  EXPECT_EQ(ReportLine(named, Settings()).substr(0, 12), " 2024 AB1   ");
}

TEST(ReportLinesTest, WhatATemporaryDesignationMayBe) {
  for (const char* good : {"Q", "QV0001", "ABC1234", "K24A01"}) {
    EXPECT_TRUE(IsTemporaryDesignation(good)) << good;
  }
  // Empty, too long, not starting with a letter, other characters, or a packed provisional
  // designation that names another object.
  for (const char* bad : {"", "ABCD12345", "1ABC", "QV-01", "QV 01", "K24A01B", "PLS2040"}) {
    EXPECT_FALSE(IsTemporaryDesignation(bad)) << bad;
  }
}

// A measure on a stack: "K" in column 14, the rest of the line as for a single frame; the
// uncertainties' file carries it with the line's first columns.
TEST(ReportLinesTest, AStackedMeasureHasTheNoteKInColumnFourteen) {
  const InitDataType settings = Settings();
  ReportedObject o = Eros();
  o.stacked = true;
  for (const bool extraDigit : {false, true}) {
    std::string expected = CReportLine(Eros(), settings, extraDigit);
    EXPECT_EQ(expected.substr(12, 3), "  C");
    expected[13] = 'K';
    EXPECT_EQ(CReportLine(o, settings, extraDigit), expected);
  }
  EXPECT_EQ(AReportLine(CReportLine(o, settings, false), 0.1, 0.2).substr(12, 3), " KC");
  EXPECT_EQ(ReportLine(o, settings), ReportLine(Eros(), settings));
}

TEST(ReportLinesTest, ReadableReportAndUncertainties) {
  const InitDataType settings = Settings();
  ReportedObject o = Eros();
  EXPECT_EQ(ReportLine(o, settings),
            " Eros        1999 05 09.87737  00 00 00.00 -00 00 07.3  12.3V  Johannes Heinric");
  o.name.clear();
  o.photometry = false;
  EXPECT_EQ(ReportLine(o, settings),
            " Object      1999 05 09.87737  00 00 00.00 -00 00 07.3         Johannes Heinric");
  const std::string c = CReportLine(Eros(), settings, false);
  EXPECT_EQ(AReportLine(c, 0.314, 1.0), c.substr(0, 56) + "   0.31  1.00");
}

TEST(ReportLinesTest, HeaderOfTheObservationFile) {
  InitDataType settings = Settings();
  settings.Scope = "0.25-m f/6.3 SCT";
  settings.Name = "John Henry Smith";
  settings.Street = "1 Observatory Road";
  settings.City = "";
  settings.Country = "Nowhere";
  ReportSettingsType report;
  report.EMail = "jhs@example.org";
  EXPECT_EQ(CReportHeader(settings, report, "J. H. Smith", "1999 05 10, 21:03:44"),
            (std::vector<std::string>{"", "COD 999",
                                      "CON John Henry Smith, 1 Observatory Road, Nowhere [jhs@example.org]",
                                      "OBS J. H. Smith", "MEA J. H. Smith", "TEL 0.25-m f/6.3 SCT + CCD", "NET GSC-1.1",
                                      "ACK CREPORT file created 1999 05 10, 21:03:44", "AC2 jhs@example.org", ""}));
  // Without the e-mail address the contact has no brackets and there is no AC2.
  report.EMail.clear();
  EXPECT_EQ(CReportHeader(settings, report, "J. H. Smith", "1999 05 10, 21:03:44")[2],
            "CON John Henry Smith, 1 Observatory Road, Nowhere");
  // Nothing filled: no CON, OBS, MEA, TEL or AC2; no digit in the code; a text catalogue
  // without its code.
  settings.ObsCode = "  none";
  settings.Scope.clear();
  settings.Name.clear();
  settings.Street.clear();
  settings.Country.clear();
  settings.StarCatalog = "/home/obs/STARS.CAT";
  EXPECT_EQ(CReportHeader(settings, report, "", "1999 05 10, 21:03:44"),
            (std::vector<std::string>{"", "COD XXX", "NET ???", "ACK CREPORT file created 1999 05 10, 21:03:44", ""}));
  settings.ObsCode = "  A12x";
  EXPECT_EQ(CReportHeader(settings, report, "", "")[1], "COD 12x");
  // The text catalogue's code of the settings, under the centre's name for it.
  report.TextCatalogCode = "Gaia3";
  EXPECT_EQ(CReportHeader(settings, report, "", "")[2], "NET Gaia-DR3");
}

TEST(ReportLinesTest, TheLogEntryCutsTheTableAndAddsTheCentroid) {
  ResultTable table;
  table.header = {"h1", "h2", std::string(74, '\xC4')};
  table.entries = {" centre", " star", " object"};
  table.means = {" Mean Residuals:  d\xE0 = 0.12\"", "                  d\xEB = 0.34\""};
  const auto lines = LogEntry(Eros(), table, 37, 12.34F);
  const std::vector<std::string> expected = {
      "",
      "     Time: 1999 05 09.87737                                (ER990509.FIT)",
      "",
      "    h1",
      "    h2",
      "    " + std::string(73, '\xC4'),
      "     centre",
      "     star",
      "     object",
      "    ",
      "     Mean Residuals:  d\xE0 = 0.12\"       Centroid:  N =  37",
      "                      d\xEB = 0.34\"                  I =12.3\xE5",
      "",
      "",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace qv

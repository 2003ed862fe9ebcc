#include "measurement/ades_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "measurement/report_observation.h"

namespace qv {
namespace {

// The rules of the ADES PSV form (version 2022) that matter for what the program writes:
// known header blocks and keywords, known table columns in the schema's order, each value in
// its allowed form. Returns the rows of the table as column -> value maps; failures are
// reported through gtest.
std::vector<std::map<std::string, std::string>> ValidatePsv(const std::vector<std::string>& lines) {
  static const std::map<std::string, std::set<std::string>> kBlocks = {
      {"observatory", {"mpcCode", "name"}},
      {"submitter", {"name", "institution"}},
      {"observers", {"name"}},
      {"measurers", {"name"}},
      {"telescope", {"name", "design", "aperture", "detector", "fRatio"}},
      {"comment", {"line"}},
  };
  static const std::vector<std::string> kOrder = {"permID", "provID", "trkSub", "mode",  "stn",    "obsTime",
                                                  "ra",     "dec",    "rmsRA",  "rmsDec", "astCat", "mag",
                                                  "rmsMag", "band",   "photCat"};
  static const std::map<std::string, std::regex> kForms = {
      {"permID", std::regex(R"(\d+|\d+[PD])")},
      {"provID", std::regex(R"(\d{4} [A-Z]{2}\d*|[CPDXAI]/\d{4} [A-Z]{1,2}\d+)")},
      {"trkSub", std::regex(R"([A-Za-z0-9_-]{1,8})")},
      {"mode", std::regex("CCD|CMO")},
      {"stn", std::regex(R"([A-Z0-9]{3,4})")},
      {"obsTime", std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{1,6})?Z)")},
      {"ra", std::regex(R"(\d{1,3}(\.\d{1,9})?)")},
      {"dec", std::regex(R"([+-]?\d{1,2}(\.\d{1,9})?)")},
      {"rmsRA", std::regex(R"(\d+(\.\d+)?)")},
      {"rmsDec", std::regex(R"(\d+(\.\d+)?)")},
      {"astCat", std::regex(R"([A-Za-z0-9._]{1,8})")},
      {"mag", std::regex(R"(-?\d{1,2}(\.\d+)?)")},
      {"band", std::regex(R"([A-Za-z0-9]{1,3})")},
      {"photCat", std::regex(R"([A-Za-z0-9._]{1,8})")},
  };
  std::vector<std::map<std::string, std::string>> rows;
  EXPECT_FALSE(lines.empty());
  if (lines.empty()) return rows;
  EXPECT_EQ(lines[0], "# version=2022");
  std::string block;
  std::vector<std::string> columns;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (line.rfind("# ", 0) == 0) {
      block = line.substr(2);
      EXPECT_TRUE(kBlocks.count(block)) << line;
      EXPECT_TRUE(columns.empty()) << "header block after the table: " << line;
    } else if (line.rfind("! ", 0) == 0) {
      const std::string keyword = line.substr(2, line.find(' ', 2) - 2);
      EXPECT_TRUE(kBlocks.count(block) && kBlocks.at(block).count(keyword)) << line;
    } else if (columns.empty()) {
      std::stringstream names(line);
      std::size_t last = 0;
      for (std::string name; std::getline(names, name, '|');) {
        const auto at = std::find(kOrder.begin(), kOrder.end(), name);
        EXPECT_NE(at, kOrder.end()) << name;
        const std::size_t index = static_cast<std::size_t>(at - kOrder.begin());
        EXPECT_TRUE(columns.empty() || index > last) << name << " out of order";
        last = index;
        columns.push_back(name);
      }
    } else {
      std::map<std::string, std::string> row;
      std::vector<std::string> values;
      std::size_t start = 0;
      for (;;) {
        const auto bar = line.find('|', start);
        values.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
      }
      EXPECT_EQ(values.size(), columns.size()) << line;
      for (std::size_t i = 0; i < values.size() && i < columns.size(); ++i) {
        if (values[i].empty()) continue;
        row[columns[i]] = values[i];
        EXPECT_TRUE(std::regex_match(values[i], kForms.at(columns[i]))) << columns[i] << " = '" << values[i] << "'";
      }
      EXPECT_EQ(row.count("permID") + row.count("provID") + row.count("trkSub"), 1u) << line;
      for (const char* required : {"mode", "stn", "obsTime", "ra", "dec", "astCat"}) EXPECT_TRUE(row.count(required)) << required;
      if (row.count("mag")) {
        EXPECT_TRUE(row.count("band") && row.count("photCat")) << line;
      }
      if (row.count("ra")) {
        EXPECT_LT(std::stod(row["ra"]), 360.0);
      }
      if (row.count("rmsRA")) {
        EXPECT_LE(row["rmsRA"].size(), 7u);
      }
      rows.push_back(row);
    }
  }
  return rows;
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
    const auto rows = ValidatePsv(lines);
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
      EXPECT_EQ(row.count("rmsDec"), 0u);  // 0.00 is not positive: left out
      EXPECT_EQ(row["astCat"], "USNOA2");
      EXPECT_EQ(row["mag"], "17.3");
    }
  }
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

TEST(AdesReportTest, CatalogueCodesAndTheTelescope) {
  EXPECT_EQ(AdesCatalogCode("*GSC*", ""), "GSC1.1");
  EXPECT_EQ(AdesCatalogCode("*SA2*", ""), "USNOSA2");
  EXPECT_EQ(AdesCatalogCode("*TYC*", ""), "Tycho");
  EXPECT_EQ(AdesCatalogCode("*ACT*", ""), "ACT");
  EXPECT_EQ(AdesCatalogCode("/home/obs/GAIA.CAT", "Gaia3"), "Gaia3");
  EXPECT_EQ(AdesCatalogCode("/home/obs/MINE.CAT", ""), "UNK");
  EXPECT_EQ(InitialsAndSurname("John Henry Smith"), "J. H. Smith");
  EXPECT_EQ(InitialsAndSurname("J. H. Smith"), "J. H. Smith");
  InitDataType settings = Settings();
  const auto header = AdesHeader(settings, "A. M. Observer");
  const std::vector<std::string> telescope(header.end() - 6, header.end() - 1);
  EXPECT_EQ(telescope, (std::vector<std::string>{"# telescope", "! name 0.35-m f/10 Schmidt-Cassegrain",
                                                 "! design Schmidt-Cassegrain", "! aperture 0.35", "! detector CCD"}));
  settings.Scope = "my old scope";  // nothing to read from it: the name alone
  const auto plain = AdesHeader(settings, "");
  EXPECT_EQ(std::vector<std::string>(plain.end() - 3, plain.end() - 1),
            (std::vector<std::string>{"# telescope", "! name my old scope"}));
}

}  // namespace
}  // namespace qv

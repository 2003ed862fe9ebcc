// quelvara-orbit on files of observations generated from a known orbit: an 80-column report
// and an ADES table of three nights from two observatories, the observatory list beside the
// settings; its output, its files and its refusals.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/orbit_tool/orbit_tool.h"
#include "core/settings.h"
#include "ephem/orbits/packed_designation.h"
#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "orbit_fit/observation_model.h"
#include "orbit_fit/orbit_report.h"
#include "orbit_fit/state_elements.h"
#include "synthetic_sky.h"

namespace qv {
namespace {

using namespace orbit_fit;

// The Julian date of the first night; the truth orbit is drawn for it and the three nights fall 0,
// 3 and 7 days after.
constexpr double kStart = 2461358.7;

// An 80-column observation line of `o` (day with five decimals, as the program writes).
std::string ReportLine(const Observation& o, const std::string& packed) {
  std::string line = packed;
  // Columns 1 to 12 hold the designation, 13 and 14 stay blank and column 15 takes C for a CCD
  // observation, before the date and place; the three-character station code fills columns 78 to
  // 80.
  line.resize(12, ' ');
  line += "  C" + DayText(o.jdUtc) + " " + RaText(o.ra) + " " + DecText(o.dec) + " ";
  line.resize(77, ' ');
  return line + o.station;
}

std::string AdesRow(const Observation& o) {
  char ra[32], dec[32];
  std::snprintf(ra, sizeof ra, "%.6f", o.ra / kDegToRad);
  std::snprintf(dec, sizeof dec, "%+.6f", o.dec / kDegToRad);
  float year = 0, month = 0;
  const double day = DateWithDayFraction(o.jdUtc, year, month);
  // The day's fraction becomes seconds: 0.75 gives 64800 s, written 18:00:00.000.
  const double seconds = (day - std::floor(day)) * 86400.0;
  char time[64];
  std::snprintf(time, sizeof time, "%04d-%02d-%02dT%02d:%02d:%06.3fZ", static_cast<int>(year), static_cast<int>(month),
                static_cast<int>(day), static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60) % 60,
                std::fmod(seconds, 60.0));
  // The fields follow the header written in SetUp: no permID or trkSub, then station, time, place,
  // an uncertainty of 0.3 for each coordinate and the catalogue.
  return "|2026 VQ600||" + o.station + "|" + time + "|" + ra + "|" + dec + "|0.3|0.3|Gaia3";
}

class OrbitTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named by the process id, so test processes running at once do not share a directory.
    directory_ = std::filesystem::temp_directory_path() / ("quelvara_orbit_tool_" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory_);
    // The list of codes: the second site, and a real line.
    const Observatory other = OwnObservatory(test::kOtherSite.longitudeWest_deg, test::kOtherSite.latitude_deg,
                                             test::kOtherSite.height_m);
    char line[128];
    // An observatory line in fixed widths: the second site's code, east longitude, rho cos phi and
    // rho sin phi, then its name.
    std::snprintf(line, sizeof line, "%s %9.5f%8.6f%+9.6f%s", test::kOtherSite.code.c_str(), other.longitudeEast_deg,
                  other.rhoCosPhi, other.rhoSinPhi, "Test Mountain");
    Write("ObsCodes.html", "<html><pre>\nCode  Long.   cos      sin    Name\n" + std::string(line) +
                               "\n695 248.405330.849504+0.526425Kitt Peak\n</pre></html>\n");
    // The settings: the home site, its code, Delta T.
    InitDataType settings;
    settings.SetDefaults();
    settings.Long = static_cast<float>(test::kHomeSite.longitudeWest_deg);
    settings.Lat = static_cast<float>(test::kHomeSite.latitude_deg);
    settings.Height = static_cast<float>(test::kHomeSite.height_m);
    settings.ObsCode = test::kHomeSite.code;
    settings.DeltaT = static_cast<float>(test::kDeltaT_s);
    Write("QUELVARA.INI", settings.Serialize());
    // A fixed seed gives the same orbit and the same scatter of the observations on every run.
    std::mt19937 random(7);
    truth_ = test::RandomOrbit(test::OrbitClass::kMainBelt, kStart, random);
    std::string report = "COD " + test::kHomeSite.code + "\nNET Gaia-DR3\n";
    std::string ades = "# version=2022\npermID|provID|trkSub|stn|obsTime|ra|dec|rmsRA|rmsDec|astCat\n";
    for (double day : {0.0, 3.0, 7.0}) {
      // The middle night comes from the second site and goes only to the ADES table; the first and
      // last come from the home site and go to the 80-column report, whose COD line names that
      // site.
      const test::Site& site = day == 3.0 ? test::kOtherSite : test::kHomeSite;
      for (const Observation& o : test::Night(truth_, kStart + day, 5, 1.0, site, random, "2026 VQ600")) {
        if (day == 3.0) {
          ades += AdesRow(o) + "\n";
        } else {
          // Five blanks fill the number columns, so the packed provisional designation stands in
          // columns 6 to 12.
          report += ReportLine(o, "     " + *orbits::PackProvisional("2026 VQ600")) + "\n";
        }
      }
    }
    Write("CREPORT.TXT", report);
    Write("ADES.PSV", ades);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  void Write(const std::string& name, const std::string& text) { std::ofstream(directory_ / name) << text; }
  std::string Path(const std::string& name) const { return (directory_ / name).string(); }

  int Run(std::vector<std::string> args) {
    // The streams are emptied so each call's checks read only its own output.
    out_.str("");
    err_.str("");
    return RunOrbitTool(args, out_, err_);
  }

  std::filesystem::path directory_;
  OrbitType truth_;
  std::ostringstream out_, err_;
};

TEST_F(OrbitTool, FitsThreeNightsFromTwoFilesAndWritesTheElements) {
  ASSERT_EQ(Run({"-s", Path("QUELVARA.INI"), "-o", Path("out"), "-n", "2", Path("CREPORT.TXT"), Path("ADES.PSV")}), 0)
      << err_.str();
  const std::string text = out_.str();
  // Both files together must give 15 observations: the three nights read from the report and the
  // ADES table.
  EXPECT_NE(text.find("Object 2026 VQ600: 15 observations"), std::string::npos) << text;
  EXPECT_NE(text.find("least squares of all six elements"), std::string::npos);
  EXPECT_NE(text.find("NEO score"), std::string::npos);
  EXPECT_NE(text.find("MPCORB line:\n" + *orbits::PackProvisional("2026 VQ600")), std::string::npos) << text;
  EXPECT_NE(text.find("Ephemeris from Q01"), std::string::npos);
  // The element file holds the fitted orbit: the program's ephemeris from it puts the object
  // within 1" of where the truth is on the last night.
  OrbitType read;
  // Read answers an error only on failure, so an empty result means the element file was read.
  ASSERT_FALSE(read.Read(Path("out/2026_VQ600.ELM")).has_value());
  ASSERT_TRUE(read.Valid);
  const Observation real = test::Observe(truth_, kStart + 7.0, test::kHomeSite, nullptr, "");
  double ra = 0, dec = 0, r = 0, delta = 0;
  float elongation = 0, magnitude = 0;
  // The first argument is Terrestrial Time: the UTC date plus Delta T in days, the same Delta T
  // the settings gave.
  read.TopocentricPos(real.jdUtc + test::kDeltaT_s / kSecondsPerDay, test::kHomeSite.longitudeWest_deg * kDegToRad,
                      test::kHomeSite.latitude_deg * kDegToRad, test::kHomeSite.height_m, test::kDeltaT_s, ra, dec, r,
                      delta, elongation, magnitude);
  double dRa = 0, dDec = 0;
  PlaceResidual(real.ra, real.dec, ra, dec, dRa, dDec);
  EXPECT_LT(std::hypot(dRa, dDec), 1.0);
  EXPECT_TRUE(std::filesystem::exists(Path("out/2026_VQ600.ORB")));
}

TEST_F(OrbitTool, UnknownObservatoryIsSaidAndNothingFitted) {
  // Without the list, the second site's code is unknown.
  std::filesystem::remove(Path("ObsCodes.html"));
  EXPECT_EQ(Run({"-s", Path("QUELVARA.INI"), Path("CREPORT.TXT"), Path("ADES.PSV")}), 1);
  EXPECT_NE(err_.str().find("unknown observatory code Q02"), std::string::npos) << err_.str();
  EXPECT_EQ(out_.str().find("Object"), std::string::npos);
}

TEST_F(OrbitTool, CommandLineErrors) {
  // A call that cannot start (no files, -n 0, an unknown option, a missing settings file) ends
  // with 2; a missing input file ends with 1; --help prints the usage and ends with 0.
  EXPECT_EQ(Run({}), 2);
  EXPECT_EQ(Run({"-n", "0", Path("CREPORT.TXT")}), 2);
  EXPECT_EQ(Run({"--bogus", Path("CREPORT.TXT")}), 2);
  EXPECT_EQ(Run({"-s", Path("MISSING.INI"), Path("CREPORT.TXT")}), 2);
  EXPECT_EQ(Run({"-s", Path("QUELVARA.INI"), Path("MISSING.TXT")}), 1);
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out_.str().find("usage: quelvara-orbit"), std::string::npos);
}

}  // namespace
}  // namespace qv

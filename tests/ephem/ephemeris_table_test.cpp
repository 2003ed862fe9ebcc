// The ephemeris table: its fields and layout, the instants of its three modes, a fixed case
// of a minor planet and a comet compared byte for byte with the expected text and checked
// against PyEphem (computed live by Debian's /usr/bin/python3 with pyephem_ephemeris.py).
#include "ephem/ephemeris_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "element_samples.h"
#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "ephem/table_fields.h"
#include "platform/base/numeric.h"
#include "pyephem_runner.h"
#include "table_text.h"

namespace qv {
namespace {

using testing::ExpectTableIs;
using testing::Lines;

// Runs the whole table loop, counting lines and stopping after `stopAfter` lines (0: never).
class CountingProgress final : public EphemerisProgress {
 public:
  explicit CountingProgress(int stopAfter = 0) : stopAfter_(stopAfter) {}
  void Line(int i, int lines, double jd) override {
    calls.push_back(i);
    total = lines;
    starts.push_back(jd);
  }
  bool StopRequested() override { return stopAfter_ != 0 && static_cast<int>(calls.size()) >= stopAfter_; }
  std::vector<int> calls;
  std::vector<double> starts;
  int total = 0;

 private:
  int stopAfter_;
};

// A site east of Greenwich and in the north, as in the fixed case.
InitDataType Site() {
  InitDataType settings;
  settings.SetDefaults();
  settings.ObsName = "Test Site";
  settings.Long = -8.5f;  // 8.5 degrees east
  settings.Lat = 47.5f;
  settings.Height = 500.0f;
  settings.DeltaT = 72.45f;  // PyEphem's Delta T in 2024
  settings.TrackFreq = 100.0f;
  settings.TrackUnit = "Hz";
  return settings;
}

// (1) Ceres, MPC elements for epoch 2024 Mar. 31.0 TT (mean anomaly 200 degrees).
OrbitType Ceres() {
  OrbitType elements =
      samples::MinorPlanet("Ceres", 2.7675, 0.0785, 10.59, 80.30, 73.60, 200.0, 2460400.5, 3.3f, 0.12f);
  elements.ShortName = "         1";
  elements.Path = "/home/obs/ELM/CERES.ELM";
  elements.Source = "MPC 2024";
  return elements;
}

// A long-period comet near the Sun in May 2024.
OrbitType Comet() {
  OrbitType elements = samples::CometElements("C/2024 T1", 0.85, 0.997, 62.0, 145.0, 40.0, 2460450.25, 8.0f, 10.0f);
  elements.Path = kNewElementsPath;
  return elements;
}

TEST(EphemerisTableFields, PlacesAreCutWithoutCarry) {
  struct Case {
    double ra_hours, dec_deg;
    const char* ra;
    const char* dec;
  };
  const Case cases[] = {
      {0.0, 0.0, "   00 00.00", "  +00 00.0"},
      {10.5, -4.25, "   10 30.00", "  -04 15.0"},
      // 59.999 minutes round to "60.00" and stay in their hour.
      {5.0 + 59.9999 / 60.0, -(7.0 + 59.99 / 60.0), "   05 60.00", "  -07 60.0"},
      {23.999999, 89.9999999, "   23 60.00", "  +89 60.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RaField(c.ra_hours * 15.0 * kDegToRad), c.ra) << c.ra_hours;
    EXPECT_EQ(DecField(c.dec_deg * kDegToRad), c.dec) << c.dec_deg;
  }
}

TEST(EphemerisTableFields, AirMassTrackingAndSite) {
  EXPECT_EQ(AirMassField(1.234), "   1.23");
  EXPECT_EQ(AirMassField(0.5), "   ----");  // below the horizon AirMass gives 0
  EXPECT_EQ(AirMassField(0.0), "   ----");
  // 1 arcsecond per minute: 60 arcseconds per hour.
  const double oneArcsecPerMinute = 60.0 * kArcsecToRad;
  EXPECT_EQ(MotionField(oneArcsecPerMinute), "   1.000");
  EXPECT_EQ(TrackingField(100.0f, oneArcsecPerMinute), "    100.0");
  EXPECT_EQ(TrackingField(100.0f, 0.0), "        -");  // a body that does not move

  InitDataType settings = Site();
  EXPECT_EQ(SiteLine(settings), " for Test Site (8.500\xF8" "E, 47.500\xF8N)");
  settings.Long = 120.25f;
  settings.Lat = -33.0f;
  EXPECT_EQ(SiteLine(settings), " for Test Site (120.250\xF8W, 33.000\xF8S)");
  settings.Long = 0.0f;
  EXPECT_EQ(SiteLine(settings).substr(16, 9), "0.000\xF8W, ");
}

TEST(EphemerisTable, OneLineHasHeaderLineAndFooter) {
  OrbitType elements = Ceres();
  const InitDataType settings = Site();
  EphemerisRequest request;
  request.mode = selTime;
  request.jd = JulianDate(2024, 5, 1, 21, 30);
  request.lines = 1;
  CountingProgress progress;
  const std::vector<std::string> lines = Lines(EphemerisTable(request, elements, settings, progress));
  ASSERT_EQ(lines.size(), 12u);  // 8 header lines, 1 line, 2 empty, the footer
  EXPECT_EQ(lines[0], " Ephemeris of asteroid Ceres");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[7], std::string(128, '\xC4') + " ");
  EXPECT_EQ(lines[8].substr(0, 22), " 2024 May   1, 21:30  ");
  EXPECT_EQ(lines[9], "");
  EXPECT_EQ(lines[10], "");
  EXPECT_EQ(lines[11], " Calculated from CERES.ELM (MPC 2024)");
  EXPECT_EQ(progress.calls, std::vector<int>{1});
  EXPECT_EQ(progress.total, 1);
}

TEST(EphemerisTable, StepOfZeroRepeatsTheTwilightOfTheSameDate) {
  OrbitType elements = Ceres();
  const InitDataType settings = Site();
  for (EphemerisMode mode : {evening, morning}) {
    EphemerisRequest request;
    request.mode = mode;
    request.jd = JulianDate(2024, 5, 1, 0, 0);
    request.step = 0.0;
    request.lines = 3;
    CountingProgress progress;
    const std::vector<std::string> lines = Lines(EphemerisTable(request, elements, settings, progress));
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], std::string(" Ephemeris of asteroid Ceres") + (mode == evening ? " at dusk" : " at dawn"));
    EXPECT_EQ(lines[8], lines[9]);
    EXPECT_EQ(lines[9], lines[10]);
    // Astronomical twilight at 47.5 degrees north on May 1: about 19:50 and 2:05 UT.
    EXPECT_EQ(lines[8].substr(0, 17), mode == evening ? " 2024 May   1, 20" : " 2024 May   1,  2");
  }
}

TEST(EphemerisTable, SelectedTimeIsTakenAsUTAndPrintedAsUT) {
  OrbitType elements = Ceres();
  InitDataType settings = Site();
  settings.DeltaT = 64.0f;
  const EphemerisLine line = ComputeEphemerisLine(selTime, JulianDate(2000, 1, 1, 12, 0), false, elements, settings);
  EXPECT_NEAR(line.t, 2451545.000741, 5e-7);
  EXPECT_EQ(line.year, 2000);
  EXPECT_EQ(line.month, 1);
  EXPECT_EQ(line.day, 1);
  EXPECT_EQ(line.hour, 12);
  EXPECT_EQ(line.minute, 0);
}

// Twilight is a UT instant: the positions are computed for it plus Delta T and the table
// prints it as it is. At 48 degrees north and 12 east astronomical dawn of 2025 June 12 comes
// at 0:00:54 UT (PyEphem); the table of old took the instant for TT and printed
// "Jun 11, 23:58".
TEST(EphemerisTable, TwilightIsTakenAsUTAndPrintedAsUT) {
  OrbitType elements = Ceres();
  InitDataType settings = Site();
  settings.Long = -12.0f;
  settings.Lat = 48.0f;
  settings.DeltaT = 69.0f;
  const double jd = JulianDate(2025, 6, 12, 0, 0);
  const EphemerisLine line = ComputeEphemerisLine(morning, jd, false, elements, settings);
  const double dawn = jd + (54.0 / 60.0) / 1440.0;
  EXPECT_NEAR(line.t, dawn + 69.0 / 86400.0, 2.0 / 86400.0);
  EXPECT_EQ(line.month, 6);
  EXPECT_EQ(line.day, 12);
  EXPECT_EQ(line.hour, 0);
  EXPECT_EQ(line.minute, 1);  // 0:00:54 and the 18 seconds that round to the minute
}

TEST(EphemerisTable, CometShowsTailAndMinorPlanetPhase) {
  const InitDataType settings = Site();
  const std::vector<std::string> planet = Lines(EphemerisHeader(selTime, Ceres(), false, settings));
  const std::vector<std::string> comet = Lines(EphemerisHeader(evening, Comet(), false, settings));
  EXPECT_EQ(planet[5].substr(83, 4), "  Ph");
  EXPECT_EQ(comet[5].substr(83, 4), "Tail");
  EXPECT_EQ(comet[0], " Ephemeris of comet C/2024 T1 at dusk");
  EXPECT_EQ(planet[6].substr(planet[6].size() - 2), "Hz");
}

TEST(EphemerisTable, VariationColumnsReplaceTheDistances) {
  OrbitType elements = Ceres();
  const InitDataType settings = Site();
  const std::vector<std::string> plain = Lines(EphemerisHeader(selTime, elements, false, settings));
  const std::vector<std::string> varied = Lines(EphemerisHeader(selTime, elements, true, settings));
  EXPECT_EQ(plain[5].substr(87, 16), "    r       d   ");
  EXPECT_EQ(varied[5].substr(87, 16), "    Var T=+1.0d ");
  EXPECT_EQ(plain[6].substr(87, 16), "   A.U.    A.U. ");
  EXPECT_EQ(varied[6].substr(87, 16), "     m       '  ");

  const double jd = JulianDate(2024, 5, 1, 21, 30);
  const EphemerisLine line = ComputeEphemerisLine(selTime, jd, true, elements, settings);
  // The place for a perihelion passage one day later, in minutes of time and arcminutes.
  OrbitType later = Ceres();
  later.Tp += 1.0;
  double ra = 0.0, dec = 0.0, r = 0.0, delta = 0.0;
  float elongation = 0.0f, magnitude = 0.0f;
  later.TopocentricPos(line.t, settings.Long * kDegToRad, settings.Lat * kDegToRad, settings.Height, settings.DeltaT, ra, dec, r, delta, elongation,
                       magnitude);
  EXPECT_NEAR(line.dRa, (ra - line.ra) / kDegToRad / 15.0 * 60.0, 1e-9);
  EXPECT_NEAR(line.dDec, (dec - line.dec) / kDegToRad * 60.0, 1e-9);
  EXPECT_GT(std::fabs(line.dDec) + std::fabs(line.dRa), 1.0);
  // The current elements are left as they were.
  EXPECT_EQ(elements.Tp, Ceres().Tp);

  const std::string withVariation = FormatEphemerisLine(line, true, settings);
  const std::string withDistances = FormatEphemerisLine(line, false, settings);
  EXPECT_EQ(withVariation.size(), withDistances.size());
  EXPECT_EQ(withVariation.substr(87, 16), FormatReal(line.dRa, 8, 2) + FormatReal(line.dDec, 7, 1) + " ");
  EXPECT_EQ(withDistances.substr(87, 16), FormatReal(line.r, 8, 3) + FormatReal(line.delta, 8, 3));
}

TEST(EphemerisTable, MoonIsMarkedOnlyAboveTheHorizon) {
  const InitDataType settings = Site();
  EphemerisLine line;
  line.year = 2024;
  line.month = 5;
  line.day = 1;
  line.moonDistance = 40.0f * kDegToRad;
  line.moonIllumination = 57.0f;
  for (float altitude : {0.3f, 0.0f, -0.2f}) {
    line.moonAltitude = altitude;
    // Moon distance (width 5), the mark, the illumination (width 3).
    EXPECT_EQ(FormatEphemerisLine(line, false, settings).substr(73, 9),
              altitude > 0.0f ? "   40* 57" : "   40  57")
        << altitude;
  }
}

TEST(EphemerisTable, FooterNamesTheFileOrNew) {
  OrbitType elements = Ceres();
  EXPECT_EQ(EphemerisFooter(elements), "\r\n\r\n Calculated from CERES.ELM (MPC 2024)");
  elements.Source.clear();
  EXPECT_EQ(EphemerisFooter(elements), "\r\n\r\n Calculated from CERES.ELM");
  elements.Path = kNewElementsPath;
  EXPECT_EQ(EphemerisFooter(elements), "\r\n\r\n Calculated from * NEW *");
}

TEST(EphemerisTable, StopEndsTheTableWithItsFooter) {
  OrbitType elements = Ceres();
  EphemerisRequest request;
  request.mode = selTime;
  request.jd = JulianDate(2024, 5, 1, 21, 30);
  request.step = 1.0;
  request.lines = 50;
  CountingProgress progress(2);
  const std::vector<std::string> lines = Lines(EphemerisTable(request, elements, Site(), progress));
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[9].substr(0, 17), " 2024 May   2, 21");
  EXPECT_EQ(lines[12], " Calculated from CERES.ELM (MPC 2024)");
  EXPECT_EQ(progress.starts[1] - progress.starts[0], 1.0);
}

// The fixed case: Ceres every two hours of a night at a selected time, a comet at dusk every
// three days with the variation columns.
struct FixedCase {
  const char* expectedFile;
  OrbitType (*elements)();
  EphemerisRequest request;
};

const FixedCase kFixedCases[] = {
    {"ephemeris_ceres.txt", Ceres, {selTime, 2460432.5 + 19.5 / 24.0, 2.0 / 24.0, 10, false}},
    {"ephemeris_comet.txt", Comet, {evening, 2460430.5, 3.0, 10, true}},
};

TEST(EphemerisTable, FixedCaseMatchesTheExpectedText) {
  for (const FixedCase& c : kFixedCases) {
    OrbitType elements = c.elements();
    CountingProgress progress;
    ExpectTableIs(EphemerisTable(c.request, elements, Site(), progress), c.expectedFile);
  }
}

// The PyEphem request of a body (see pyephem_orbit.py), at the TT instant t.
std::string BodyRequest(const OrbitType& elements, double t) {
  std::ostringstream request;
  request.precision(12);
  request << "perihelion " << t << " " << elements.q << " " << elements.e << " " << elements.i / kDegToRad << " "
          << elements.o / kDegToRad << " " << elements.w / kDegToRad << " " << elements.Tp << " " << elements.m0 << " "
          << elements.kmag;
  return request.str();
}

TEST(EphemerisTable, FixedCaseAgreesWithPyEphem) {
  const InitDataType settings = Site();
  std::ostringstream requests;
  requests.precision(12);
  requests << "deltat 2460432.5\n";
  std::vector<EphemerisLine> lines;
  for (const FixedCase& c : kFixedCases) {
    OrbitType elements = c.elements();
    for (int i = 0; i < c.request.lines; ++i) {
      const double jd = c.request.jd + i * c.request.step;
      lines.push_back(ComputeEphemerisLine(c.request.mode, jd, false, elements, settings));
      requests << "site " << -settings.Long << " " << settings.Lat << " " << settings.Height << " "
               << BodyRequest(elements, lines.back().t) << "\n";
    }
  }
  const std::vector<std::vector<double>> rows = testing::RunPyEphemScript("pyephem_ephemeris.py", requests.str());
  ASSERT_EQ(rows.size(), lines.size() + 1);
  EXPECT_NEAR(rows[0][0], settings.DeltaT, 0.5);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::vector<double>& ref = rows[k + 1];
    const EphemerisLine& line = lines[k];
    SCOPED_TRACE("line " + std::to_string(k));
    const double cosDec = std::cos(line.dec);
    EXPECT_NEAR(std::remainder(line.ra / kDegToRad - ref[0], 360.0) * cosDec * 3600.0, 0.0, 2.0);
    EXPECT_NEAR((line.dec / kDegToRad - ref[1]) * 3600.0, 0.0, 2.0);
    EXPECT_NEAR(line.r, ref[2], 1e-5);
    EXPECT_NEAR(line.delta, ref[3], 1e-5);
    // Near and below the horizon the refraction formulas part; the table's bodies are
    // compared where they are up.
    if (ref[4] > 2.0) EXPECT_NEAR(line.altitude / kDegToRad, ref[4], 0.1);
    // The azimuth is undefined at the zenith; these bodies stay well below it.
    EXPECT_NEAR(std::remainder(line.azimuth / kDegToRad - ref[5], 360.0), 0.0, 0.1);
    EXPECT_NEAR(line.elongation / kDegToRad, ref[6], 1.0);
    EXPECT_NEAR(line.moonDistance / kDegToRad, ref[7], 1.0);
  }
}

}  // namespace
}  // namespace qv

// The observations read from 80-column lines and ADES tables, the list of observatory codes,
// the grouping by object and the refusals of bad input.
#include <gtest/gtest.h>

#include <cmath>

#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "orbit_fit/ades_table.h"
#include "orbit_fit/observation_files.h"
#include "orbit_fit/observation_line.h"
#include "orbit_fit/observatory_codes.h"
#include "orbit_fit/orbit_determination.h"
#include "orbit_fit/prepared_observation.h"

namespace qv::orbit_fit {
namespace {

// A line as the program's CREPORT.TXT writes it (columns checked by the report tests).
constexpr const char* kProgramLine =
    "     QVS001   C2026 11 14.93785 03 47 12.34 +18 21 05.6          17.3 R      Q01";

// One line read by fixed columns. The date column holds a day with a fraction, so jdUtc is
// midnight plus 0.93785. Right ascension is hours, minutes and seconds times 15 to give degrees,
// and the result is stored in radians. With only a trkSub on the line, Name() gives that trkSub.
TEST(ObservationLine, ReadsTheColumns) {
  const ReadLine read = ReadObservationLine(kProgramLine);
  ASSERT_EQ(read.kind, LineKind::kObservation) << read.problem;
  const Observation& o = read.observation;
  EXPECT_EQ(o.trkSub, "QVS001");
  EXPECT_EQ(o.Name(), "QVS001");
  EXPECT_NEAR(o.jdUtc, JulianDate(2026, 11, 14, 0, 0) + 0.93785, 1e-9);
  EXPECT_NEAR(o.ra / kDegToRad, (3 + 47 / 60.0 + 12.34 / 3600.0) * 15.0, 1e-9);
  EXPECT_NEAR(o.dec / kDegToRad, 18 + 21 / 60.0 + 5.6 / 3600.0, 1e-9);
  EXPECT_NEAR(o.mag, 17.3, 1e-9);
  EXPECT_EQ(o.station, "Q01");
}

// The packed number 00433 comes out as permId "433", without its leading zeros. The declination
// "-00 30" must keep its sign although its degrees are zero, giving -0.5 rather than +0.5.
TEST(ObservationLine, PackedDesignationsAndSouthernDeclinations) {
  // A numbered minor planet, a provisional designation, a comet; a declination of -0 degrees.
  const ReadLine numbered = ReadObservationLine(
      "00433         C2026 11 14.12345 01 02 03.45 -00 30 00.0          15.1 V      695");
  ASSERT_EQ(numbered.kind, LineKind::kObservation) << numbered.problem;
  EXPECT_EQ(numbered.observation.permId, "433");
  EXPECT_NEAR(numbered.observation.dec / kDegToRad, -0.5, 1e-12);
  // The packed provisional designation is unpacked into provId. Its magnitude and band columns are
  // blank, which must not make the line unreadable.
  const ReadLine provisional = ReadObservationLine(
      "     K26V00A  C2026 11 14.12345 01 02 03.45 +10 30 00.0                      695");
  ASSERT_EQ(provisional.kind, LineKind::kObservation) << provisional.problem;
  EXPECT_EQ(provisional.observation.provId, "2026 VA");
  // A comet designation unpacks into provId with its "C/" prefix.
  const ReadLine comet = ReadObservationLine(
      "    CK25A010  C2026 11 14.12345 01 02 03.45 +10 30 00.0                      695");
  ASSERT_EQ(comet.kind, LineKind::kObservation) << comet.problem;
  EXPECT_EQ(comet.observation.provId, "C/2025 A1");
}

// Header lines and empty lines are reported as kHeader, not as errors. A month of 13, RA hours of
// 25, a declination without its sign, a declination of 91 degrees, a blank station code and a
// truncated line are all kUnreadable. Second lines of 'S' and 's' records are kSecondLine,
// whatever their columns hold.
TEST(ObservationLine, RefusesWhatItCannotUse) {
  struct Case {
    const char* line;
    LineKind kind;
  };
  const Case cases[] = {
      {"COD Q01", LineKind::kHeader},
      {"NET Gaia-DR3", LineKind::kHeader},
      {"", LineKind::kHeader},
      {"     QVS001   C2026 13 14.93785 03 47 12.34 +18 21 05.6          17.3 R      Q01", LineKind::kUnreadable},
      {"     QVS001   C2026 11 14.93785 25 47 12.34 +18 21 05.6          17.3 R      Q01", LineKind::kUnreadable},
      {"     QVS001   C2026 11 14.93785 03 47 12.34  18 21 05.6          17.3 R      Q01", LineKind::kUnreadable},
      {"     QVS001   C2026 11 14.93785 03 47 12.34 +91 21 05.6          17.3 R      Q01", LineKind::kUnreadable},
      {"     QVS001   C2026 11 14.93785 03 47 12.34 +18 21 05.6          17.3 R         ", LineKind::kUnreadable},
      {"     QVS001   S2026 11 14.93785 03 47 12.34 +18 21 05.6          17.3 R      C51", LineKind::kSecondLine},
      {"     QVS001   s2026 11 14.93785 1 - 3466.0000 + 4389.0000 - 3345.0000        C51", LineKind::kSecondLine},
      {"     QVS001   C2026 11 14.93", LineKind::kUnreadable},
  };
  // The line itself is streamed into the failure message, so the failing case can be identified.
  for (const Case& c : cases) EXPECT_EQ(ReadObservationLine(c.line).kind, c.kind) << c.line;
}

// The column header row gives the order of the fields, so the same values could stand in any
// order. Lines starting with '#' or '!' come before that header. The third data row has an RA of
// 400 degrees and is refused with a problem, while the other two are kept.
TEST(AdesTable, ReadsRowsInAnyColumnOrder) {
  const std::vector<std::string> lines = {
      "# version=2022",
      "# observatory",
      "! mpcCode Q01",
      "stn|obsTime|ra|dec|rmsRA|rmsDec|astCat|permID|provID|trkSub|mode|mag",
      "Q01|2026-11-14T22:30:00.000Z|56.80142|+18.35156|0.25|0.31|Gaia3||2026 VQ600||CCD|17.3",
      "Q01|2026-11-14T22:50:00.000Z|56.80342|+18.35256|||Gaia3||2026 VQ600||CCD|",
      "Q01|2026-11-14T23:10:00.000Z|400.0|+18.35356|||Gaia3||2026 VQ600||CCD|",
  };
  ASSERT_TRUE(IsAdesTable(lines));
  const AdesRead read = ReadAdesTable(lines, "a.psv");
  ASSERT_EQ(read.observations.size(), 2u);
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_NE(read.problems[0].find("line 7"), std::string::npos);
  const Observation& o = read.observations[0];
  EXPECT_EQ(o.provId, "2026 VQ600");
  EXPECT_NEAR(o.jdUtc, JulianDate(2026, 11, 14, 22, 30), 1e-9);
  EXPECT_NEAR(o.ra / kDegToRad, 56.80142, 1e-9);
  EXPECT_DOUBLE_EQ(o.rmsRA_arcsec, 0.25);
  EXPECT_DOUBLE_EQ(o.rmsDec_arcsec, 0.31);
  EXPECT_EQ(o.source, "a.psv:5");
  // Without its own uncertainty the row takes its catalogue's default.
  EXPECT_EQ(read.observations[1].rmsRA_arcsec, 0.0);
  // The catalogue is read from the astCat column.
  EXPECT_DOUBLE_EQ(DefaultUncertainty(read.observations[1].catalogue), 0.3);
}

// The fifth argument of JulianDate is minutes with a fraction: 30.5 s is 0.5 + 0.5/60 minutes. A
// date without a time, month 13, a time without the trailing Z, or slashes in the date all give
// NaN, not an error code.
TEST(AdesTable, Times) {
  EXPECT_NEAR(AdesTimeJd("2026-11-14T00:00:00Z"), JulianDate(2026, 11, 14, 0, 0), 1e-9);
  EXPECT_NEAR(AdesTimeJd("2026-11-14T12:00:30.5Z"), JulianDate(2026, 11, 14, 12, 0.5 + 0.5 / 60.0), 1e-9);
  for (const char* bad : {"2026-11-14", "2026-13-14T00:00:00Z", "2026-11-14T00:00:00", "2026/11/14T00:00:00Z"}) {
    EXPECT_TRUE(std::isnan(AdesTimeJd(bad))) << bad;
  }
}

// Both spellings of the Gaia catalogue give 0.3 and UCAC4 gives 0.5. USNO-A2.0 and an empty name
// both get 1.0.
TEST(DefaultUncertainty, ByCatalogue) {
  EXPECT_DOUBLE_EQ(DefaultUncertainty("Gaia3"), 0.3);
  EXPECT_DOUBLE_EQ(DefaultUncertainty("Gaia-DR3"), 0.3);
  EXPECT_DOUBLE_EQ(DefaultUncertainty("UCAC4"), 0.5);
  EXPECT_DOUBLE_EQ(DefaultUncertainty("USNO-A2.0"), 1.0);
  EXPECT_DOUBLE_EQ(DefaultUncertainty(""), 1.0);
}

// Real lines of the list (as in the centre's page), numbers run together as Meudon's do.
TEST(ObservatoryCodes, ReadsTheFixedColumns) {
  // Values are taken by column position, so Meudon's fields, which run together with no blanks,
  // still split correctly. The <pre> tags and the heading line are skipped, leaving five codes
  // from eight lines. A code with blank constants, such as 250, is kept but has fixed set to
  // false.
  const ObservatoryCodes codes = ReadObservatoryCodes({
      "<pre>",
      "Code  Long.   cos      sin    Name",
      "000   0.0000 0.62411 +0.77873 Greenwich",
      "005   2.231000.659891+0.748875Meudon",
      "250                           Hubble Space Telescope",
      "309 289.595690.909943-0.414336Cerro Paranal",
      "E12 149.0642 0.85563 -0.51621 Siding Spring Survey",
      "</pre>",
  });
  ASSERT_EQ(codes.size(), 5u);
  EXPECT_DOUBLE_EQ(codes.at("005").longitudeEast_deg, 2.231);
  EXPECT_DOUBLE_EQ(codes.at("005").rhoCosPhi, 0.659891);
  EXPECT_DOUBLE_EQ(codes.at("005").rhoSinPhi, 0.748875);
  EXPECT_EQ(codes.at("005").name, "Meudon");
  EXPECT_DOUBLE_EQ(codes.at("309").rhoSinPhi, -0.414336);
  EXPECT_DOUBLE_EQ(codes.at("E12").longitudeEast_deg, 149.0642);
  EXPECT_FALSE(codes.at("250").fixed);
}

// The settings' own site turns into the same parallax constants as the list gives for it:
// Greenwich (51.4769 N, 0, 46 m) is 0.62411, +0.77873 in the list.
TEST(ObservatoryCodes, OwnSiteAsParallaxConstants) {
  // Longitude, latitude in degrees and height in metres become rho cos phi and rho sin phi. The
  // tolerance of 2e-5 allows for the list's five decimals.
  const Observatory own = OwnObservatory(0.0, 51.4769, 46.0);
  EXPECT_NEAR(own.rhoCosPhi, 0.62411, 2e-5);
  EXPECT_NEAR(own.rhoSinPhi, 0.77873, 2e-5);
}

// Builds a minimal observation with only its designations, its time and station Q01; RA and Dec
// keep their default values.
Observation Named(const char* perm, const char* prov, double jd) {
  Observation o;
  o.permId = perm;
  o.provId = prov;
  o.jdUtc = jd;
  o.station = "Q01";
  return o;
}

// The first observation carries both 433 and 1898 DQ, which links the two names. The bare 1898 DQ
// and the bare 433 therefore join one group keyed by the number, holding three observations, while
// 2026 VA stays on its own.
TEST(GroupByObject, JoinsANumberAndItsDesignation) {
  const ObjectGroups groups =
      GroupByObject({Named("433", "1898 DQ", 1), Named("", "1898 DQ", 2), Named("433", "", 3), Named("", "2026 VA", 4)});
  EXPECT_TRUE(groups.errors.empty());
  ASSERT_EQ(groups.objects.size(), 2u);
  EXPECT_EQ(groups.objects.at("433").size(), 3u);
  EXPECT_EQ(groups.objects.at("2026 VA").size(), 1u);
}

// 1898 DQ is paired with two different numbers. That gives one error naming the designation, and
// none of those observations are grouped, so only 2026 VA is left.
TEST(GroupByObject, InconsistentDesignationsAreRefused) {
  const ObjectGroups groups =
      GroupByObject({Named("433", "1898 DQ", 1), Named("434", "1898 DQ", 2), Named("", "2026 VA", 3)});
  ASSERT_EQ(groups.errors.size(), 1u);
  EXPECT_NE(groups.errors[0].find("inconsistent designations: 1898 DQ"), std::string::npos);
  EXPECT_EQ(groups.objects.size(), 1u);
  EXPECT_EQ(groups.objects.count("2026 VA"), 1u);
}

TEST(BadInput, UnknownObservatoryAndTooFewObservations) {
  Observation o = Named("", "2026 VA", 2461358.8);
  o.station = "Z99";
  // With an empty Stations, a code missing from it is an error and no observations are prepared.
  // 69.2 s is the same TT - UT the generated nights use.
  const Preparation unknown = Prepare({o}, Stations{}, 69.2);
  EXPECT_NE(unknown.error.find("unknown observatory code Z99"), std::string::npos);
  EXPECT_TRUE(unknown.observations.empty());

  Stations stations;
  stations.own = OwnObservatory(-11.5, 48.1, 520.0);
  stations.ownCode = "Q01";
  o.station = "XXX";  // an observer without a code is the settings' own site
  // Two copies of one observation pass preparation. The refusal of too few observations comes only
  // from DetermineOrbit.
  const Preparation two = Prepare({o, o}, stations, 69.2);
  ASSERT_TRUE(two.error.empty());
  const OrbitSolution solution = DetermineOrbit(two.observations);
  EXPECT_FALSE(solution.ok);
  EXPECT_NE(solution.error.find("fewer than three observations"), std::string::npos);
}

// Three observations under one name that lie on no path: a clear refusal, no orbit.
TEST(BadInput, DifferentObjectsUnderOneName) {
  // Five observations 0.01 day apart, with RA and Dec given in radians. The first three move by
  // small equal steps, while the last two lie about 0.25 rad and more away from that path.
  Stations stations;
  stations.own = OwnObservatory(-11.5, 48.1, 520.0);
  stations.ownCode = "Q01";
  std::vector<Observation> observations;
  const double ra[] = {1.00, 1.001, 1.002, 1.003, 1.3};
  const double dec[] = {0.30, 0.3001, 0.3002, 0.3003, 0.1};
  for (int k = 0; k < 5; ++k) {
    Observation o = Named("", "2026 VA", 2461358.8 + k * 0.01);
    o.ra = ra[k];
    o.dec = dec[k];
    o.rmsRA_arcsec = o.rmsDec_arcsec = 0.3;
    observations.push_back(o);
  }
  // Two of the five far off the line of the others.
  observations[3].ra = 1.25;
  observations[3].dec = 0.12;
  // Preparation accepts these observations; only the orbit fit detects that they cannot belong to
  // one object.
  const Preparation prepared = Prepare(observations, stations, 69.2);
  const OrbitSolution solution = DetermineOrbit(prepared.observations);
  EXPECT_FALSE(solution.ok);
  EXPECT_NE(solution.error.find("different objects under one name"), std::string::npos) << solution.error;
}

}  // namespace
}  // namespace qv::orbit_fit

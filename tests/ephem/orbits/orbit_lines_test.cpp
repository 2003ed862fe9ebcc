// Decoding MPCORB.DAT and CometEls.txt lines: the real lines of shared/data/mpcorb/README.md
// against the values the README lists, synthetic lines for the forms no stored real line
// shows, and damaged lines refused with their cause.
#include "ephem/orbits/orbit_lines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephem/orbit_position.h"
#include "orbit_samples.h"

namespace qv::orbits {
namespace {

// Real lines, verbatim (README section 2 and 5).
const char* const kCeres =
    "00001    3.34  0.15 K25BL 231.53974   73.29974   80.24964   10.58789  0.0795764  "
    "0.21429712   2.7656157  0 MPO980521  7297 126 1801-2026 0.83 M-v 30k Veres      4000      "
    "(1) Ceres              20260103";
const char* const kPallas =
    "00002    4.12  0.15 K243V  83.32723  310.88725  172.91472   34.92284  0.2303399  "
    "0.21373952   2.7704235  0 E2024-DC2  8902 123 1804-2024 0.59 M-c 28k MPCLINUX   0000      "
    "(2) Pallas             20240223";
const char* const kVesta =
    "00004    3.25  0.15 K25BL  26.80969  151.53711  103.70232    7.14406  0.0901676  "
    "0.27158812   2.3615413  0 MPO964264  7603 112 1821-2025 0.69 M-p 18k MPCORBFIT  4000      "
    "(4) Vesta              20250624";
const char* const kCeres2025 =
    "00001    3.34  0.15 K2555 188.70269   73.27343   80.25221   10.58780  0.0794013  "
    "0.21424651   2.7660512  0 E2024-V47  7330 125 1801-2024 0.80 M-v 30k MPCLINUX   4000      "
    "(1) Ceres              20241101";
const char* const kApophis =
    "99942   19.2   0.15 K107N 202.49545  126.41859  204.43202    3.33173  0.1911104  "
    "1.11267324   0.9223398  1 MPO164109  1397   2 2004-2008 0.40 M-v 3Eh MPCAPO     C802  "
    "(99942) Apophis            20080109";

struct MinorPlanetCase {
  const char* line;
  const char* designation;
  double h, g, epochJd, meanAnomaly, peri, node, incl, e, a;
  std::uint16_t flags;
  const char* name;
};

// The mean anomaly at the epoch that the decoded perihelion time gives back (degrees).
double MeanAnomalyAtEpoch(const CatalogueOrbit& orbit) {
  const double a = orbit.perihelionAU / (1.0 - orbit.eccentricity);
  const double n = kGaussDegreesPerDay / (a * std::sqrt(a));
  return std::fmod((orbit.epochJd - orbit.perihelionJd) * n + 720.0, 360.0);
}

TEST(MinorPlanetLine, RealLinesDecodeToTheListedValues) {
  const MinorPlanetCase cases[] = {
      {kCeres, "1", 3.34, 0.15, 2461000.5, 231.53974, 73.29974, 80.24964, 10.58789, 0.0795764,
       2.7656157, 0x4000, "(1) Ceres"},
      {kPallas, "2", 4.12, 0.15, 2460400.5, 83.32723, 310.88725, 172.91472, 34.92284,
       0.2303399, 2.7704235, 0x0000, "(2) Pallas"},
      {kVesta, "4", 3.25, 0.15, 2461000.5, 26.80969, 151.53711, 103.70232, 7.14406, 0.0901676,
       2.3615413, 0x4000, "(4) Vesta"},
      {kCeres2025, "1", 3.34, 0.15, 2460800.5, 188.70269, 73.27343, 80.25221, 10.58780,
       0.0794013, 2.7660512, 0x4000, "(1) Ceres"},
      // The old one-decimal H, left-justified.
      {kApophis, "99942", 19.2, 0.15, 2455400.5, 202.49545, 126.41859, 204.43202, 3.33173,
       0.1911104, 0.9223398, 0xC802, "(99942) Apophis"},
  };
  for (const MinorPlanetCase& c : cases) {
    const DecodedLine decoded = DecodeMinorPlanetLine(c.line);
    ASSERT_EQ(decoded.fault, LineFault::kNone) << c.name;
    const CatalogueOrbit& orbit = decoded.orbit;
    EXPECT_EQ(DesignationText(orbit.designation), c.designation);
    EXPECT_NEAR(orbit.absoluteMagnitude, c.h, 1e-9) << c.name;
    EXPECT_NEAR(orbit.slope, c.g, 1e-9) << c.name;
    EXPECT_EQ(orbit.epochJd, c.epochJd) << c.name;
    EXPECT_NEAR(MeanAnomalyAtEpoch(orbit), c.meanAnomaly, 1e-8) << c.name;
    EXPECT_EQ(orbit.perihelionArgDeg, c.peri) << c.name;
    EXPECT_EQ(orbit.nodeDeg, c.node) << c.name;
    EXPECT_EQ(orbit.inclinationDeg, c.incl) << c.name;
    EXPECT_EQ(orbit.eccentricity, c.e) << c.name;
    EXPECT_NEAR(orbit.perihelionAU, c.a * (1.0 - c.e), 1e-12) << c.name;
    EXPECT_EQ(orbit.flags, c.flags) << c.name;
    EXPECT_EQ(orbit.name, c.name);
  }
}

TEST(MinorPlanetLine, PerihelionIsTheOneNearestTheEpoch) {
  // Ceres' mean anomaly of 231.5 degrees is 128.5 degrees before the next perihelion.
  const CatalogueOrbit ceres = DecodeMinorPlanetLine(kCeres).orbit;
  const double n = kGaussDegreesPerDay / std::pow(2.7656157, 1.5);
  EXPECT_NEAR(ceres.perihelionJd - ceres.epochJd, (360.0 - 231.53974) / n, 1e-6);
}

// Synthetic lines (the README names no real ones): a packed provisional designation, blank H
// and G, a one-opposition arc, a number beyond 619999, a line cut after its elements.
TEST(MinorPlanetLine, SyntheticFormsOfTheColumnTable) {
  const std::string provisional =
      "K24A01B             K25BL  12.00000   45.00000   90.00000    5.00000  0.1500000  "
      "0.24934121   2.5000000  E E2024-A99    12   1   10 days 0.30         MPCLINUX   0000      "
      "2024 AB1               20240120";
  const DecodedLine decoded = DecodeMinorPlanetLine(provisional);
  ASSERT_EQ(decoded.fault, LineFault::kNone);
  EXPECT_EQ(AdesProvId(decoded.orbit.designation), "2024 AB1");
  EXPECT_TRUE(std::isnan(decoded.orbit.absoluteMagnitude));
  EXPECT_EQ(decoded.orbit.slope, 0.15);
  EXPECT_EQ(decoded.orbit.name, "2024 AB1");

  const DecodedLine tilde = DecodeMinorPlanetLine(
      "~AZaz   17.50  0.15 K25BL  12.00000   45.00000   90.00000    5.00000  0.1500000  "
      "0.24934121   2.5000000");
  ASSERT_EQ(tilde.fault, LineFault::kNone);
  EXPECT_EQ(tilde.orbit.designation.number, 3140113u);
  EXPECT_EQ(tilde.orbit.name, "");
}

TEST(MinorPlanetLine, DamagedLinesNameTheirCause) {
  const std::string good = kPallas;
  auto with = [&good](std::size_t column, const std::string& text) {
    std::string line = good;
    line.replace(column - 1, text.size(), text);
    return line;
  };
  const std::pair<std::string, LineFault> cases[] = {
      {with(1, "0000!"), LineFault::kDesignation},
      {with(1, "CK25A01"), LineFault::kDesignation},
      {with(9, " 4.x2"), LineFault::kMagnitude},
      {with(21, "K243W"), LineFault::kEpoch},   // March 32
      {with(21, "K242U"), LineFault::kEpoch},   // February 30, 2024
      {with(21, "     "), LineFault::kEpoch},
      {with(27, " 8a.32723"), LineFault::kElements},
      {with(60, "         "), LineFault::kElements},
      {with(71, "1.0000000"), LineFault::kUnboundOrbit},
      {with(93, "-2.7704235"), LineFault::kUnboundOrbit},
      // An a whose motion is nothing (n = 0 matches it) or without bound: no perihelion time.
      {with(82, "0.00000000").replace(93, 10, "     1e300"), LineFault::kUnboundOrbit},
      {with(82, "1e300     ").replace(93, 10, "    1e-300"), LineFault::kUnboundOrbit},
      {good.substr(0, 80), LineFault::kElements},
      {"", LineFault::kDesignation},
      // Bytes of something else, where no field would notice them.
      {with(180, std::string(1, '\0')), LineFault::kControlByte},
      {with(172, "\t"), LineFault::kControlByte},
  };
  for (const auto& [line, fault] : cases) {
    EXPECT_EQ(DecodeMinorPlanetLine(line).fault, fault) << line;
  }
  // The flags serve the lists only: damaged flags cost the orbit nothing.
  EXPECT_EQ(DecodeMinorPlanetLine(with(162, "zz!!")).fault, LineFault::kNone);
}

// The other real lines of the README, which must not be refused (line 12 of its list, whose n
// was edited by hand, comes below).
TEST(MinorPlanetLine, EveryConsistentRealLineIsTaken) {
  const char* const lines[] = {
      "00001    3.33  0.15 K232P  17.21569   73.47045   80.26013   10.58634  0.0788175  "
      "0.21411523   2.7671817  0 MPO719049  7258 123 1801-2022 0.65 M-v 30l MPCLINUX   0000      "
      "(1) Ceres              20220916",
      "00001    3.34  0.12 K13B4  10.55761   72.29213   80.32762   10.59398  0.0757973  "
      "0.21415869   2.7668073  0 MPO286777  6502 105 1802-2014 0.82 M-v 30h MPCLINUX   0000      "
      "(1) Ceres              20140307",
      "00001    3.34  0.12 K161D 181.38133   72.73324   80.32180   10.59166  0.0757544  "
      "0.21400734   2.7681117  0 MPO370963  6592 109 1801-2015 0.60 M-v 30h MPCLINUX   0000      "
      "(1) Ceres              20151128",
      "00001    3.34  0.12 K118R 199.31747   72.44742   80.37910   10.58595  0.0785634  "
      "0.21418897   2.7665466  0 MPO110568  6063  94 1802-2006 0.61 M-v 30h MPCW       0000      "
      "(1) Ceres              20061025",
      "00002    4.13  0.11 K118R 181.70142  310.06331  173.12644   34.84160  0.2312416  "
      "0.21365561   2.7711488  0 MPO135420  7253  93 1827-2008 0.59 M-v 28h MPCW       0000      "
      "(2) Pallas             20080101",
      "00001    3.34  0.12 K107N 113.41048   72.58976   80.39321   10.58682  0.0791382  "
      "0.21432817   2.7653485  0 MPO110568  6063  94 1802-2006 0.61 M-v 30h MPCW       0000      "
      "(1) Ceres              20061025",
  };
  for (const char* line : lines) {
    EXPECT_EQ(DecodeMinorPlanetLine(line).fault, LineFault::kNone) << line;
    EXPECT_EQ(DecodeMinorPlanetLine(std::string(line) + "\r").fault, LineFault::kNone) << line;
  }
  // The generated samples of every kind (main belt, near-Earth, Trojans, transneptunian).
  for (const std::string& line : samples::GenerateMinorPlanetLines(5000, 11)) {
    ASSERT_EQ(DecodeMinorPlanetLine(line).fault, LineFault::kNone) << line;
  }
}

// A character deleted or inserted slides the fields after it: the blank columns between the
// fields, the mean motion against a, or the end of the line give the line away.
TEST(MinorPlanetLine, LinesOfTheWrongWidthAreRefused) {
  const std::string ceres = kCeres;
  auto without = [&ceres](std::size_t column) {
    return ceres.substr(0, column - 1) + ceres.substr(column);
  };
  auto inserting = [&ceres](std::size_t column, char c) {
    return ceres.substr(0, column - 1) + c + ceres.substr(column - 1);
  };
  auto withMotion = [&ceres](const char* n) { return ceres.substr(0, 81) + n + ceres.substr(91); };
  const std::pair<std::string, LineFault> cases[] = {
      {without(50), LineFault::kLayout},  // the node would read 0.24964
      {without(30), LineFault::kLayout},
      {without(120), LineFault::kLayout},
      {without(180), LineFault::kLayout},  // in the name: the date slides into it
      {inserting(60, ' '), LineFault::kLayout},
      {inserting(93, ' '), LineFault::kLayout},
      {inserting(180, 'x'), LineFault::kLayout},
      {ceres + "0", LineFault::kLayout},
      // Cut inside a: the digits left are a wrong a.
      {ceres.substr(0, 100), LineFault::kElements},
      {ceres.substr(0, 102), LineFault::kElements},
      // n's last digit a unit or two off is rounding; more is a different n.
      {withMotion("0.21429714"), LineFault::kNone},
      {withMotion("0.21429732"), LineFault::kMeanMotion},
      {withMotion("0.21439712"), LineFault::kMeanMotion},
      {withMotion("          "), LineFault::kElements},
      // Line 12 of the README's real lines: its n disagrees with its a (0.21412541).
      {"00001    3.34  0.12 K249A  25.07130   73.41651   80.26070   10.58687  0.0785209  "
       "0.21407094   2.7670940  0 MPO722043  6751  92 1801-2024 0.60 M-v 30h MPCLINUX   0000      "
       "(1) Ceres              20240917",
       LineFault::kMeanMotion},
  };
  for (const auto& [line, fault] : cases) {
    EXPECT_EQ(DecodeMinorPlanetLine(line).fault, fault) << line;
  }
  // Trailing blanks and a line that ends after its elements are no change of width.
  EXPECT_EQ(DecodeMinorPlanetLine(ceres + "   ").fault, LineFault::kNone);
  EXPECT_EQ(DecodeMinorPlanetLine(ceres.substr(0, 103)).fault, LineFault::kNone);
}

// A distant object's n keeps few significant digits; their rounding is still no refusal, and
// a digit off beyond it still is.
TEST(MinorPlanetLine, DistantObjectsKeepTheirFewDigitsOfMeanMotion) {
  // a = 45 AU: n = 0.003265018... is written 0.00326502 (6 significant digits).
  const std::string line =
      "K19X01A  6.20  0.15 K25BL 120.00000  100.00000   30.00000    2.50000  0.0500000  "
      "0.00326502  45.0000000  3 MPO000000    40   4 2019-2025 0.20         MPCLINUX   0000";
  const std::pair<const char*, LineFault> cases[] = {
      {"0.00326502", LineFault::kNone},
      {"0.00326503", LineFault::kNone},
      {"0.00326512", LineFault::kMeanMotion},
      {"0.00336502", LineFault::kMeanMotion},
  };
  for (const auto& [n, fault] : cases) {
    std::string changed = line;
    changed.replace(81, 10, n);
    EXPECT_EQ(DecodeMinorPlanetLine(changed).fault, fault) << n;
  }
}

TEST(PackedDate, MpcExamplesAndRefusals) {
  const std::pair<const char*, double> cases[] = {
      {"J9611", 2450083.5},   {"J961A", 2450092.5},     {"J969U", 2450356.5},
      {"J96A1", 2450357.5},   {"K01AM", 2452204.5},     {"J981I73", 2450831.5 + 0.73},
      {"K01AM138303", 2452204.5 + 0.138303},            {"K232P", 2460000.5},
      {"K13B4", 2456600.5},   {"K161D", 2457400.5},     {"K118R", 2455800.5},
      {"K249A", 2460563.5},   {"K242T", 2460369.5}};  // 2024 Feb 29
  for (const auto& [packed, jd] : cases) {
    const std::optional<double> decoded = PackedDateJd(packed);
    ASSERT_TRUE(decoded) << packed;
    EXPECT_NEAR(*decoded, jd, 1e-8) << packed;
  }
  for (const char* packed : {"", "K25B", "L2511", "K2501", "K25D1", "K2510", "K252U", "K232T",
                             "K25BW", "K2511x", "K2a11"}) {
    EXPECT_FALSE(PackedDateJd(packed)) << packed;
  }
}

TEST(MinorPlanetHeader, EndsOnlyAtTheRowOfDashes) {
  EXPECT_TRUE(IsMinorPlanetHeaderEnd(std::string(160, '-')));
  EXPECT_TRUE(IsMinorPlanetHeaderEnd(std::string(160, '-') + "\r"));
  EXPECT_FALSE(IsMinorPlanetHeaderEnd(std::string(40, '-')));
  EXPECT_FALSE(IsMinorPlanetHeaderEnd("Des'n     H     G   Epoch     M        Peri."));
}

// CometEls.txt, real lines.
struct CometCase {
  const char* line;
  const char* permId;
  const char* provId;
  double perihelionJd, q, e, peri, node, incl, epochJd, h, k;
  const char* name;
};

TEST(CometLine, RealLinesDecodeToTheListedValues) {
  const CometCase cases[] = {
      {"0001P         2061 08  6.7741  0.571171  0.968016  112.2865   59.3872  162.1753  "
       "20260514   5.5  3.2  1P/Halley                                                MPC191592",
       "1P", "", 2474037.5 + 5.7741, 0.571171, 0.968016, 112.2865, 59.3872, 162.1753,
       2461174.5, 5.5, 3.2, "1P/Halley"},
      {"0003D      a  2024 12  2.1434  0.827293  0.767099  192.1490  276.6836    7.2152  "
       "20260514  11.0  6.0  3D-A/Biela                                                76, 1135",
       "3D-A", "", 2460645.5 + 1.1434, 0.827293, 0.767099, 192.1490, 276.6836, 7.2152,
       2461174.5, 11.0, 6.0, "3D-A/Biela"},
      // A low-precision line with 3 decimals in the day.
      {"0018D         2024 08 29.012   1.59266   0.58938   238.170   158.451    17.663   "
       "20260514  16.0  4.0  18D/Perrine-Mrkos                                         19,   80",
       "18D", "", 2460523.5 + 28.012, 1.59266, 0.58938, 238.170, 158.451, 17.663, 2461174.5,
       16.0, 4.0, "18D/Perrine-Mrkos"},
      // Hyperbolic, with an MPEC reference running to column 172.
      {"    CK25A010  2027 03 14.7100  5.336746  1.000410   68.3040  101.3151   33.4086  "
       "20260514   7.2  4.0  C/2025 A1 (Lemmon)                                       MPEC "
       "2026-J34",
       "", "C/2025 A1", 2461465.5 + 13.71, 5.336746, 1.000410, 68.3040, 101.3151, 33.4086,
       2461174.5, 7.2, 4.0, "C/2025 A1 (Lemmon)"},
      {"    PK25UA9X  2025 08 14.2036  2.569871  0.324519  276.1189  197.9823    3.1814  "
       "20260514  13.7  4.0  P/2025 UX109 (Ye)                                        MPEC "
       "2026-GD5",
       "", "P/2025 UX109", 2460888.5 + 13.2036, 2.569871, 0.324519, 276.1189, 197.9823,
       3.1814, 2461174.5, 13.7, 4.0, "P/2025 UX109 (Ye)"},
      {"    CK25K01b  2025 10  8.4470  0.335728  1.001966  271.3187   97.6399  147.9166  "
       "20260514  14.7  4.0  C/2025 K1-B                                              MPC191590",
       "", "C/2025 K1-B", 2460949.5 + 7.447, 0.335728, 1.001966, 271.3187, 97.6399, 147.9166,
       2461174.5, 14.7, 4.0, "C/2025 K1-B"},
  };
  for (const CometCase& c : cases) {
    const DecodedLine decoded = DecodeCometLine(c.line);
    ASSERT_EQ(decoded.fault, LineFault::kNone) << c.name;
    const CatalogueOrbit& orbit = decoded.orbit;
    EXPECT_EQ(AdesPermId(orbit.designation), c.permId) << c.name;
    EXPECT_EQ(AdesProvId(orbit.designation), c.provId) << c.name;
    EXPECT_NEAR(orbit.perihelionJd, c.perihelionJd, 1e-7) << c.name;
    EXPECT_EQ(orbit.perihelionAU, c.q) << c.name;
    EXPECT_EQ(orbit.eccentricity, c.e) << c.name;
    EXPECT_EQ(orbit.perihelionArgDeg, c.peri) << c.name;
    EXPECT_EQ(orbit.nodeDeg, c.node) << c.name;
    EXPECT_EQ(orbit.inclinationDeg, c.incl) << c.name;
    EXPECT_EQ(orbit.epochJd, c.epochJd) << c.name;
    EXPECT_EQ(orbit.absoluteMagnitude, c.h) << c.name;
    EXPECT_EQ(orbit.slope, c.k) << c.name;
    EXPECT_EQ(orbit.name, c.name);
  }
}

TEST(CometLine, DamagedLinesNameTheirCause) {
  const std::string good =
      "0002P         2027 02 10.2293  0.338689  0.847290  187.2830  334.0195   11.3479  "
      "20260514  11.5  6.0  2P/Encke                                                 MPC191592";
  ASSERT_EQ(DecodeCometLine(good).fault, LineFault::kNone);
  auto with = [&good](std::size_t column, const std::string& text) {
    std::string line = good;
    line.replace(column - 1, text.size(), text);
    return line;
  };
  const std::pair<std::string, LineFault> cases[] = {
      {with(1, "00002"), LineFault::kDesignation},  // a minor planet's number
      {with(5, "Q"), LineFault::kDesignation},
      {with(20, "13"), LineFault::kElements},
      {with(23, "30.1000"), LineFault::kElements},   // February 30
      {with(31, " 0.000000"), LineFault::kUnboundOrbit},
      {with(42, "-0.84729"), LineFault::kUnboundOrbit},
      {with(72, "  x1.3479"), LineFault::kElements},
      {with(86, "14"), LineFault::kEpoch},
      {with(92, "11.x"), LineFault::kMagnitude},
      {good.substr(0, 40), LineFault::kElements},
      {with(120, std::string(1, '\0')), LineFault::kControlByte},
  };
  for (const auto& [line, fault] : cases) {
    EXPECT_EQ(DecodeCometLine(line).fault, fault) << line;
  }
  // No perturbed epoch and no magnitudes: still an orbit.
  const DecodedLine bare = DecodeCometLine(good.substr(0, 80));
  ASSERT_EQ(bare.fault, LineFault::kNone);
  EXPECT_EQ(bare.orbit.epochJd, 0.0);
  EXPECT_TRUE(std::isnan(bare.orbit.absoluteMagnitude));
}

}  // namespace
}  // namespace qv::orbits

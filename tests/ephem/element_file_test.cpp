// The element file: the line layout, the magnitude code, the write/read round trip and the
// lines and files that must be refused.
#include "ephem/element_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "ephem/constants.h"
#include "ephem/orbit_type.h"
#include "platform/base/numeric.h"
#include "platform/host/files.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

// (1) Ceres, elements of 2023 Feb 25.0 TT, with every field set to something of its own.
OrbitType Ceres() {
  OrbitType elements;
  elements.Valid = true;
  elements.Comet = false;
  elements.Tp = 2460563.0812345;
  elements.q = 2.549364112;
  elements.e = 0.0785071;
  elements.i = 10.58769 * kDegToRad;
  elements.w = 73.42180 * kDegToRad;
  elements.o = 80.25497 * kDegToRad;
  elements.JDEpoch = 2460000.5;
  elements.T0 = 2000.0f;
  elements.m0 = 3.34f;
  elements.kmag = 0.12f;
  elements.Name = "Ceres";
  elements.ShortName = "1";
  elements.Source = "MPC 2023 Feb";
  elements.InitVectors();
  return elements;
}

TEST(ElementFile, LineHasTheFixedColumns) {
  OrbitType comet = Ceres();
  comet.Comet = true;
  comet.Name = "C/1995 O1X";  // exactly 10 characters
  comet.ShortName = "";
  comet.m0 = -1.0f;
  comet.kmag = 10.0f;
  // Columns 1-10 name, 11-20 short name, 21 flag, then Tp 16, q 13, e 10, i w o 11 each,
  // magnitude code 10, T0 7, JDEpoch 14, a blank and the source.
  EXPECT_EQ(ElementLine(comet),
            "C/1995 O1X          1 2460563.0812345  2.549364112 0.0785071 0.18479005"
            " 1.28145215 1.40071347 -100001.0 2000.0 2460000.50000 MPC 2023 Feb");
}

TEST(ElementFile, MagnitudeCodes) {
  struct Case {
    double code;
    float m0, kmag;
  };
  const Case cases[] = {
      {1515.5, 15.5f, 0.15f},      // minor planet H 15.5, G 0.15
      {100008.5, 8.5f, 10.0f},     // comet m0 8.5, k 10
      {-1501.5, -1.5f, 0.15f},     // negative H
      {-1184.5, 15.5f, -0.12f},    // negative G with a positive H
  };
  for (const Case& c : cases) {
    float m0 = 0.0f, kmag = 0.0f;
    DecodeMagnitudeCode(c.code, m0, kmag);
    EXPECT_NEAR(m0, c.m0, 1e-5) << c.code;
    EXPECT_NEAR(kmag, c.kmag, 1e-6) << c.code;
    // Packing again gives the code as the file writes it, with one decimal.
    EXPECT_NEAR(MagnitudeCode(c.m0, c.kmag), c.code, 0.001) << c.code;
  }
}

// The code holds m0 to 0.1 and kmag to 0.01: values in between are rounded before they are
// packed, so the digits of kmag never spill into those of the magnitude.
TEST(ElementFile, MagnitudeCodeRoundsToWhatItHolds) {
  struct Case {
    float m0, kmag;
    double code;
    float readM0, readKmag;
  };
  const Case cases[] = {
      {15.5f, 0.155f, 1615.5, 15.5f, 0.16f},    // used to read back as H 65.5, G 0.15
      {15.5f, 0.154f, 1515.5, 15.5f, 0.15f},
      {15.46f, 0.15f, 1515.5, 15.5f, 0.15f},
      {-1.54f, 0.149f, -1501.5, -1.5f, 0.15f},
      {15.5f, -0.124f, -1184.5, 15.5f, -0.12f},
      {8.5f, 10.004f, 100008.5, 8.5f, 10.0f},   // a comet's k
      {8.5f, 4.255f, 42608.5, 8.5f, 4.26f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(MagnitudeCode(c.m0, c.kmag), c.code, 1e-9) << c.m0 << " " << c.kmag;
    float m0 = 0.0f, kmag = 0.0f;
    DecodeMagnitudeCode(c.code, m0, kmag);
    EXPECT_NEAR(m0, c.readM0, 1e-5) << c.code;
    EXPECT_NEAR(kmag, c.readKmag, 1e-6) << c.code;
  }
}

// Every magnitude and slope the entry form lets through survives the file: the code is
// written as the line writes it (one decimal) and read again, for each m0 in tenths and each
// kmag in hundredths of the form's ranges; the pairs the code cannot hold are refused.
TEST(ElementFile, EveryAcceptedMagnitudeSurvivesTheFile) {
  int accepted = 0, refused = 0;
  for (bool comet : {false, true}) {
    const int lowest = comet ? 250 : -50, highest = comet ? 5000 : 80;  // kmag in hundredths
    for (int k = lowest; k <= highest; k += comet ? 49 : 1) {
      for (int tenths = -200; tenths <= 999; ++tenths) {
        const float m0 = static_cast<float>(tenths / 10.0);
        const float kmag = static_cast<float>(k / 100.0);
        if (const auto problem = MagnitudeEntryProblem(comet, m0, kmag)) {
          ++refused;
          const bool holdable = k >= 0 ? tenths >= -199 : tenths >= 1 && tenths <= 800;
          EXPECT_FALSE(holdable) << *problem << " m0 " << m0 << " k " << k;
          continue;
        }
        ++accepted;
        const std::string field = FormatReal(MagnitudeCode(m0, kmag), 10, 1);
        float readM0 = 0.0f, readKmag = 0.0f;
        DecodeMagnitudeCode(ParseReal(field).value, readM0, readKmag);
        if (readM0 != m0 || readKmag != kmag) {
          ADD_FAILURE() << field << " read as " << readM0 << " " << readKmag;
          return;
        }
      }
    }
  }
  EXPECT_GT(accepted, 200000);
  EXPECT_GT(refused, 0);
}

TEST(ElementFile, MagnitudesTheCodeCannotHoldAreRefusedNamingTheField) {
  struct Case {
    bool comet;
    float m0, kmag;
    const char* message;  // empty: accepted
  };
  const Case cases[] = {
      {false, -20.0f, 0.15f, "Abs. Magnitude must lie between -19.9 and 99.9."},
      {false, -19.96f, 0.15f, "Abs. Magnitude must lie between -19.9 and 99.9."},
      {false, -19.9f, 0.15f, ""},
      {false, 99.9f, 0.8f, ""},
      {false, 99.96f, 0.15f, "Abs. Magnitude must lie between -19.9 and 99.9."},
      {false, 80.0f, -0.5f, ""},
      {false, 80.1f, -0.12f, "With a negative G, Abs. Magnitude must lie between 0.1 and 80.0."},
      {false, 0.0f, -0.12f, "With a negative G, Abs. Magnitude must lie between 0.1 and 80.0."},
      {false, -1.0f, -0.12f, "With a negative G, Abs. Magnitude must lie between 0.1 and 80.0."},
      {false, 15.0f, -0.004f, ""},  // G rounds to 0
      {false, 15.0f, -1.0f, "G must not be below -0.99."},
      {true, 8.5f, -3.0f, "k must not be below -0.99."},
      {true, -20.0f, 10.0f, "Abs. Magnitude must lie between -19.9 and 99.9."},
      {true, 99.9f, 50.0f, ""},
  };
  for (const Case& c : cases) {
    const auto problem = MagnitudeEntryProblem(c.comet, c.m0, c.kmag);
    EXPECT_EQ(problem.value_or(""), c.message) << c.m0 << " " << c.kmag;
  }
}

// An eccentricity rounded to the field's 7 decimals must not cross 1: a near-parabolic
// ellipse read back as a parabola (or a hyperbola as an ellipse) is another orbit type.
TEST(ElementFile, EccentricityStaysOnItsSideOfOne) {
  struct Case {
    double e, read;
  };
  const Case cases[] = {{0.99999996, 0.9999999}, {0.9999999999, 0.9999999},
                        {1.00000004, 1.0000001}, {1.0000000001, 1.0000001},
                        {1.0, 1.0},              {0.99999994, 0.9999999},
                        {0.5000000049, 0.5},     {1.23456789, 1.2345679}};
  for (const Case& c : cases) {
    OrbitType written = Ceres();
    written.e = c.e;
    const std::string line = ElementLine(written);
    EXPECT_EQ(line.size(), ElementLine(Ceres()).size()) << "the field keeps its width";
    OrbitType read;
    ASSERT_TRUE(ParseElementLine(line, read));
    EXPECT_NEAR(read.e, c.read, 1e-15) << c.e;
  }
}

// An equinox that is no equinox of an element list (a 0, a 5, -2000 typed by hand) would put
// every place tens of degrees off: such a line is damaged.
TEST(ElementFile, EquinoxOutsideTheRangeOfElementListsIsRefused) {
  testing::TempDir dir;
  const std::string before =
      "Ceres               0 2460563.0812345  2.549364112 0.0785071  0.18479005  1.28145215"
      "  1.40071347    1203.3 ";
  const std::string after = " 2460000.50000 MPC";
  struct Case {
    const char* equinox;
    bool valid;
  };
  const Case cases[] = {{"2000.0", true}, {"1950.0", true}, {"1800.0", true}, {"2100.0", true},
                        {"1900", true},   {"0", false},     {"5", false},     {"-2000", false},
                        {"1799.9", false}, {"2100.1", false}, {"1e9", false}};
  for (const Case& c : cases) {
    OrbitType read;
    EXPECT_FALSE(read.Read(dir.Write("ceres.elm", before + c.equinox + after)).has_value());
    EXPECT_EQ(read.Valid, c.valid) << c.equinox;
  }
}

// A file written by the program and read back keeps every field within the file's precision,
// for elements of every kind the program meets.
TEST(ElementFile, RandomElementsSurviveTheFile) {
  std::mt19937_64 random(27);
  auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  for (int n = 0; n < 2000; ++n) {
    OrbitType written;
    written.Comet = n % 2 == 1;
    written.Tp = uniform(2300000.0, 2600000.0);
    written.q = std::exp(uniform(std::log(0.001), std::log(100.0)));
    written.e = n % 5 == 0 ? 1.0 + uniform(-1e-7, 1e-7) : uniform(0.0, 1.2);
    written.i = uniform(0.0, kPi);
    written.w = uniform(0.0, kTwoPi);
    written.o = uniform(-0.5, kTwoPi);
    written.JDEpoch = n % 3 == 0 ? 0.0 : uniform(2400000.0, 2500000.0);
    written.T0 = n % 4 == 0 ? 1950.0f : 2000.0f;
    written.m0 = static_cast<float>(uniform(written.Comet ? -5.0 : 0.1, written.Comet ? 20.0 : 30.0));
    written.kmag = static_cast<float>(written.Comet ? uniform(2.5, 50.0) : uniform(-0.5, 0.8));
    written.Name = "N" + std::to_string(n);
    written.ShortName = std::to_string(n % 97);
    written.Source = "MPC " + std::to_string(n);
    ASSERT_FALSE(MagnitudeEntryProblem(written.Comet, written.m0, written.kmag).has_value());

    OrbitType read;
    const std::string line = ElementLine(written);
    ASSERT_TRUE(ParseElementLine(line, read)) << line;
    EXPECT_EQ(read.Comet, written.Comet);
    EXPECT_NEAR(read.Tp, written.Tp, 5.1e-8) << line;
    EXPECT_NEAR(read.q, written.q, 5.1e-10) << line;
    EXPECT_NEAR(read.e, written.e, 1.01e-7) << line;
    EXPECT_EQ(read.e < 1.0, written.e < 1.0) << line;
    EXPECT_EQ(read.e > 1.0, written.e > 1.0) << line;
    EXPECT_NEAR(read.i, written.i, 5.1e-9) << line;
    EXPECT_NEAR(read.w, written.w, 5.1e-9) << line;
    EXPECT_NEAR(read.o, written.o, 5.1e-9) << line;
    EXPECT_NEAR(read.JDEpoch, written.JDEpoch, 5.1e-6) << line;
    EXPECT_EQ(read.T0, written.T0);
    EXPECT_NEAR(read.m0, written.m0, 0.0501) << line;
    EXPECT_NEAR(read.kmag, written.kmag, 0.00501) << line;
    EXPECT_EQ(read.Name, written.Name);
    EXPECT_EQ(read.ShortName, std::string(10 - written.ShortName.size(), ' ') + written.ShortName);
    EXPECT_EQ(read.Source, written.Source);
  }
}

TEST(ElementFile, WriteAndReadBackEveryField) {
  testing::TempDir dir;
  for (bool comet : {false, true}) {
    OrbitType written = Ceres();
    written.Comet = comet;
    written.m0 = comet ? 11.46f : 3.34f;  // read back with one decimal
    written.kmag = comet ? 7.5f : 0.12f;
    written.T0 = 1950.0f;
    written.InitVectors();
    const std::string file = dir.path() + "CERES.ELM";
    ASSERT_TRUE(written.Write(file));
    EXPECT_EQ(written.ShortName, "         1");  // the padding stays in the object
    EXPECT_EQ(written.Name, "Ceres");

    OrbitType read;
    EXPECT_FALSE(read.Read(file).has_value());
    EXPECT_TRUE(read.Valid);
    EXPECT_EQ(read.Comet, comet);
    EXPECT_NEAR(read.Tp, written.Tp, 5e-8);
    EXPECT_NEAR(read.q, written.q, 5e-10);
    EXPECT_NEAR(read.e, written.e, 5e-8);
    EXPECT_NEAR(read.i, written.i, 5e-9);
    EXPECT_NEAR(read.w, written.w, 5e-9);
    EXPECT_NEAR(read.o, written.o, 5e-9);
    EXPECT_NEAR(read.JDEpoch, written.JDEpoch, 5e-6);
    EXPECT_EQ(read.T0, 1950.0f);
    EXPECT_NEAR(read.m0, comet ? 11.5f : 3.3f, 1e-5);
    EXPECT_NEAR(read.kmag, written.kmag, 1e-6);
    EXPECT_EQ(read.Name, "Ceres");
    EXPECT_EQ(read.ShortName, "         1");
    EXPECT_EQ(read.Source, written.Source);
    EXPECT_EQ(read.Path, file);
    // The vector constants follow the angles and the equinox read.
    for (auto [got, expected] : {std::pair{read.A1, written.A1}, {read.B1, written.B1},
                                 {read.C1, written.C1}, {read.a2, written.a2},
                                 {read.b2, written.b2}, {read.c2, written.c2}}) {
      EXPECT_NEAR(got, expected, 1e-8);
    }
  }
}

TEST(ElementFile, TenCharacterNameWithEmptyShortName) {
  testing::TempDir dir;
  OrbitType written = Ceres();
  written.Name = "1997 XF11A";
  written.ShortName = "";
  const std::string file = dir.path() + "xf11.elm";
  ASSERT_TRUE(written.Write(file));
  const std::string text = ReadWholeFile(file).value();
  EXPECT_EQ(text.substr(0, 21), "1997 XF11A          0");
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

  OrbitType read;
  read.Read(file);
  ASSERT_TRUE(read.Valid);
  EXPECT_EQ(read.Name, "1997 XF11A");
  EXPECT_EQ(read.ShortName, std::string(10, ' '));
}

TEST(ElementFile, LineEndingAfterTheEpochHasAnEmptySource) {
  for (const char* end : {"", " ", "\r\n", "\n"}) {
    OrbitType read;
    read.Source = "old";
    const std::string line = std::string("Vesta              40 2460307.1234567  2.150000000 "
                                         "0.0900000  0.12500000  2.60000000  1.80000000    "
                                         "3203.2 2000.0 2460000.50000") + end;
    ASSERT_TRUE(ParseElementLine(line, read)) << '"' << end << '"';
    EXPECT_EQ(read.Source, "") << '"' << end << '"';
    EXPECT_NEAR(read.JDEpoch, 2460000.5, 1e-9);
    EXPECT_NEAR(read.m0, 3.2f, 1e-5);
    EXPECT_NEAR(read.kmag, 0.32f, 1e-6);
  }
}

TEST(ElementFile, SourceKeepsItsBlanksAndIsCutToEightyCharacters) {
  OrbitType read;
  const std::string source = "  two leading blanks" + std::string(100, 'x');
  ASSERT_TRUE(ParseElementLine("X                   0 1 1 0.5 0 0 0 1515.5 2000.0 0 " + source,
                               read));
  EXPECT_EQ(read.Source, source.substr(0, 80));
  EXPECT_EQ(read.Name, "X");
}

// A damaged line with CRs in its source: cut to 80 characters, the source must not end in
// them, or the file the program writes would read back with another source.
TEST(ElementFile, ASourceCutBeforeCarriageReturnsReadsBackTheSame) {
  OrbitType read;
  const std::string source = std::string(77, 's') + "\r\r\r\r\rmore";
  ASSERT_TRUE(ParseElementLine("X                   0 1 1 0.5 0 0 0 1515.5 2000.0 0 " + source,
                               read));
  EXPECT_EQ(read.Source, std::string(77, 's'));
  OrbitType again;
  ASSERT_TRUE(ParseElementLine(ElementLine(read), again));
  EXPECT_EQ(again.Source, read.Source);
}

// A magnitude code no m0 and kmag give would be saved as another code each time: the line is
// damaged. A code with a second decimal is still the one of the nearest m0.
TEST(ElementFile, AMagnitudeCodeThatNoMagnitudeGivesIsRefused) {
  const std::pair<const char*, bool> cases[] = {
      {"1515.5", true}, {"1515.55", true}, {"-1184.5", true}, {"100008.5", true},
      {"-515565", false}, {"1e15", false},
  };
  for (const auto& [code, valid] : cases) {
    OrbitType read;
    EXPECT_EQ(ParseElementLine(std::string("X                   0 1 1 0.5 0 0 0 ") + code +
                                   " 2000.0 0 MPC",
                               read),
              valid)
        << code;
  }
}

TEST(ElementFile, NumbersThatOutgrowTheirColumnsReadBack) {
  // An equinox conversion leaves a node below 0 that fills its column; the writer still
  // separates it from the inclination before it.
  OrbitType written = Ceres();
  written.o = -0.01234567;
  written.w = 7.5;
  written.q = 123.123456789;  // fills its 13 columns
  written.InitVectors();
  OrbitType read;
  ASSERT_TRUE(ParseElementLine(ElementLine(written), read)) << ElementLine(written);
  EXPECT_NEAR(read.o, -0.01234567, 1e-12);
  EXPECT_NEAR(read.q, 123.123456789, 1e-12);
  EXPECT_NEAR(read.i, written.i, 5e-9);
}

TEST(ElementFile, MissingFileIsReportedAndChangesNothingElse) {
  testing::TempDir dir;
  OrbitType elements = Ceres();
  const auto message = elements.Read(dir.path() + "NONE.ELM");
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(*message, "\x03" "Cannot open " + dir.path() + "NONE.ELM.");
  EXPECT_FALSE(elements.Valid);
  EXPECT_EQ(elements.Name, "Ceres");
  EXPECT_EQ(elements.q, Ceres().q);
}

TEST(ElementFile, FileIsFoundWhateverTheCaseOfItsName) {
  testing::TempDir dir;
  OrbitType written = Ceres();
  ASSERT_TRUE(written.Write(dir.path() + "ceres.elm"));
  OrbitType read;
  EXPECT_FALSE(read.Read(dir.path() + "CERES.ELM").has_value());
  EXPECT_TRUE(read.Valid);
  EXPECT_EQ(read.Path, dir.path() + "ceres.elm");
}

TEST(ElementFile, LinesThatDoNotParseLeaveTheElementsInvalid) {
  testing::TempDir dir;
  const std::string good =
      "Vesta              40 2460307.1234567  2.150000000 0.0900000  0.12500000  2.60000000"
      "  1.80000000    3203.2 2000.0 2460000.50000 MPC";
  struct Case {
    const char* what;
    std::string line;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"name only", "Vesta"},
      {"text for q", good.substr(0, 37) + " two-point-one" + good.substr(50)},
      {"ends after the node", good.substr(0, 93)},
      {"no equinox", good.substr(0, 103)},
  };
  for (const Case& c : cases) {
    OrbitType read = Ceres();
    read.Path = "before";
    EXPECT_FALSE(read.Read(dir.Write("bad.elm", c.line)).has_value()) << c.what;
    EXPECT_FALSE(read.Valid) << c.what;
    EXPECT_EQ(read.Path, "before") << c.what;
  }
  // The fields read before the fault have changed, the others not.
  OrbitType read = Ceres();
  EXPECT_FALSE(ParseElementLine(good.substr(0, 37) + " x", read));
  EXPECT_EQ(read.Name, "Vesta     ");
  EXPECT_NEAR(read.Tp, 2460307.1234567, 1e-9);
  EXPECT_EQ(read.q, Ceres().q);
}

TEST(ElementFile, ElementsWithoutAnOrbitAreRefused) {
  // A hand-written file can hold a perihelion distance of 0 or below, or a negative
  // eccentricity: such elements parse but cannot give a position.
  testing::TempDir dir;
  struct Case {
    const char* comet;
    double q, e;
  };
  const Case cases[] = {{"0", 0.0, 0.5}, {"0", -1.0, 0.5}, {"1", 0.0, 1.0}, {"1", -0.5, 1.2},
                        {"0", 1.0, -0.1}};
  for (const Case& c : cases) {
    const std::string line = std::string("Bad                 ") + c.comet + " 2460000.5 " +
                             std::to_string(c.q) + " " + std::to_string(c.e) +
                             " 0.1 0.2 0.3 1515.5 2000.0 0";
    OrbitType parsed;
    ASSERT_TRUE(ParseElementLine(line, parsed)) << line;
    EXPECT_FALSE(parsed.HasComputableOrbit()) << line;
    OrbitType read;
    EXPECT_FALSE(read.Read(dir.Write("bad.elm", line)).has_value());
    EXPECT_FALSE(read.Valid) << line;
  }
}

TEST(ElementFile, WriteReportsAFileThatCannotBeCreated) {
  testing::TempDir dir;
  OrbitType elements = Ceres();
  EXPECT_FALSE(elements.Write(dir.path() + "no/such/dir/X.ELM"));
}

}  // namespace
}  // namespace qv

// The element file: the line layout, the magnitude code, the write/read round trip and the
// lines and files that must be refused.
#include "ephem/element_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ephem/constants.h"
#include "ephem/orbit_type.h"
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
  elements.i = 10.58769 * C0;
  elements.w = 73.42180 * C0;
  elements.o = 80.25497 * C0;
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

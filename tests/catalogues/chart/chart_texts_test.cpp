/*
 * Tests the texts the star chart shows: the title, the symbol radius, the information box of a
 * star, the flag texts and where the box opens. The catalogue kind is passed as a name such as
 * "*GSC*", "*TYC*" or "*GAIA3*", and a plain path stands for a text catalogue. GscStar and
 * TychoStar build base records that the tests change field by field. Each box line carries an x
 * offset, a y offset and its text, and the box height is checked separately from its lines.
 */
#include "catalogues/chart/chart_texts.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

// The code page 437 texts written with the chart's own characters.
const std::string kA(1, kAlpha), kD(1, kDelta), kMu(1, kMicroSign), kPm(1, kPlusMinus), kDeg(1, kDegreeSign);

TEST(ChartTexts, TitleShowsCentreAndFieldInArcminutes) {
  // 5.575 hours gives 05h 34m 30s. The field of 26.66 arcminutes is shown as 26.7' and 20
  // arcminutes as 20.0'.
  EXPECT_EQ(ChartTitle(5.575, -0.5, 26.66 / 60, 20.0 / 60),
            kA + " = 05h 34m 30s  " + kD + " = -00" + kDeg + " 30' 00''  (26.7' x 20.0') ");
}

// The radius depends on the catalogue kind, the magnitude limit and the magnitude. A star exactly
// at the limit gets -1, a single pixel. Magnitudes far out of range are clamped to plus or minus
// kLargestSymbolRadius, and NaN gives 0.
TEST(ChartTexts, SymbolRadiusPerCatalogueKind) {
  struct Case {
    const char* catalog;
    float limit, mag;
    int radius;
  } cases[] = {
      {"*GSC*", 17, 16, 0},  {"*GSC*", 17, 13, 3},  {"*GSC*", 15, 13, 2},  {"*GSC*", 16, 12, 4},
      {"*A2*", 24, 15, 5},   {"*SA*", 18, 15, 3},   {"*A*", 20, 15, 5},    {"*SA2*", 21, 19.6f, 0},
      {"*TYC*", 12, 8, 3},   {"*ACT*", 10, 8, 2},   {"/data/my.cat", 14, 10, 4},
      {"*UCAC4*", 17, 12, 4}, {"*UCAC4*", 15, 12, 3},
      {"*GAIA3*", 20, 12, 6}, {"*GAIA3*", 16, 12, 4},
      {"*GSC*", 17, 17, -1},  // at the limit: a pixel only
      // Magnitudes no star has (a damaged STARS.TMP) give symbols a chart can draw.
      {"*GSC*", 17, -4e8f, kLargestSymbolRadius}, {"*GSC*", 17, 4e8f, -kLargestSymbolRadius},
      {"*GSC*", 17, std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SymbolRadius(c.catalog, c.limit, c.mag), c.radius) << c.catalog << " " << c.limit << " " << c.mag;
  }
}

// Keeps only the texts and drops the offsets, so a test can compare content apart from layout.
std::vector<std::string> Texts(const InfoText& info) {
  std::vector<std::string> texts;
  for (const InfoLine& line : info.lines) texts.push_back(line.text);
  return texts;
}

// Two entries and both errors present, so the GSC box shows all of its optional parts.
StarDataType GscStar() {
  StarDataType s;
  s.Design = "0143601234";
  s.Ra = 5.575;
  s.De = 22.0145;
  s.NoEntries = 2;
  s.PosErr = 0.3f;
  s.mag = 12.34f;
  s.magErr = 0.25f;
  s.Flag = 0;
  return s;
}

TEST(ChartTexts, GscBoxWithEntriesPositionErrorAndMagnitudeError) {
  const InfoText info = StarInfoText(GscStar(), "*GSC*");
  EXPECT_EQ(info.height, 90);
  const std::string dec = kD + " = +22" + kDeg + " 00' 52.2''";
  // Asserted, not expected, because the lines are indexed right after.
  ASSERT_EQ(info.lines.size(), 5u);
  EXPECT_EQ(info.lines[0], (InfoLine{0, 0, "0143601234  (2 Entries)"}));
  EXPECT_EQ(info.lines[1], (InfoLine{0, 15, kA + " = 05h 34m 30.00s"}));
  // The position error stands between the two coordinate rows, behind the Dec text: 19
  // characters of 5.5 pixels, 104.5 rounded to the even 104.
  EXPECT_EQ(info.lines[2], (InfoLine{104, 20, " " + kPm + " 0.3''"}));
  // The coordinate rows sit 15 pixels apart apart from this one. It starts at 25 rather than 30
  // because the position error row at 20 comes between the two coordinate rows.
  EXPECT_EQ(info.lines[3], (InfoLine{0, 25, dec}));
  EXPECT_EQ(info.lines[4], (InfoLine{0, 40, "m = 12.34mag " + kPm + " 0.25mag"}));
}

TEST(ChartTexts, GscFlagsAndOneEntry) {
  StarDataType s = GscStar();
  s.NoEntries = 1;
  // kValueAbsent removes the two error texts, and one entry gives the singular "Entry".
  s.PosErr = kValueAbsent;
  s.magErr = kValueAbsent;
  // Among flags 0 to 6, only 1, 2, 3 and 5 have a name; the others give an empty flag text.
  const char* names[] = {"", "Galaxy", "Blend", "Nonstellar", "", "Artifact", ""};
  for (int flag = 0; flag <= 6; ++flag) {
    s.Flag = static_cast<float>(flag);
    EXPECT_EQ(FlagText(s, "*GSC*"), names[flag]) << flag;
  }
  s.Flag = 3;
  const InfoText info = StarInfoText(s, "*GSC*");
  // 15 pixels more than the box with flag 0: the flag line adds a row at dy 55.
  EXPECT_EQ(info.height, 105);
  EXPECT_EQ(Texts(info), (std::vector<std::string>{"0143601234  (1 Entry)", kA + " = 05h 34m 30.00s",
                                                    kD + " = +22" + kDeg + " 00' 52.2''", "m = 12.34mag", "Nonstellar"}));
  EXPECT_EQ(info.lines.back().dy, 55);
}

TEST(ChartTexts, UsnoBoxWithBandColourAndFlag) {
  StarDataType s;
  s.Design = "0825.12345678";
  s.Ra = 12.0;
  s.De = -30.5;
  s.mag = 15.3f;
  s.colIndx = 1.2f;
  s.Flag = 201;  // red magnitude, uncertain
  const InfoText info = StarInfoText(s, "*A2*");
  // Six rows. In these cases the hundreds of Flag choose the band letter (1 for B, 2 for R, 3 for
  // m), and 201 and 300 also give a note.
  EXPECT_EQ(info.height, 120);
  EXPECT_EQ(Texts(info), (std::vector<std::string>{"0825.12345678", kA + " = 12h 00m 00.00s",
                                                    kD + " = -30" + kDeg + " 30' 00.0''", "R = 15.3mag", "B-R = 1.2mag",
                                                    "mag uncertain"}));
  s.Flag = 100;
  EXPECT_EQ(StarInfoText(s, "*SA*").lines[3].text, "B = 15.3mag");
  EXPECT_EQ(FlagText(s, "*SA*"), "");
  s.Flag = 300;
  EXPECT_EQ(StarInfoText(s, "*A*").lines[3].text, "m = 15.3mag");
  EXPECT_EQ(FlagText(s, "*SA2*"), "mag assumed");
}

StarDataType TychoStar() {
  StarDataType s;
  s.Design = "TYC 1234-567-1";
  s.Ra = 5.575;
  s.De = 22.0145;
  s.pmRa = 0.0012f;
  s.pmDe = -0.015f;
  s.PosErr = 0.05f;
  s.mag = 8.123f;
  s.magErr = 0.012f;
  s.colIndx = 0.65f;
  s.Flag = 112;  // B magnitude, quality 1, variable
  return s;
}

TEST(ChartTexts, TychoBoxWithProperMotionsAndVariability) {
  const InfoText info = StarInfoText(TychoStar(), "*TYC*");
  EXPECT_EQ(info.height, 140);
  // Tycho shows three decimals of RA seconds and two of Dec seconds, one more than the GSC box.
  const std::string dec = kD + " = +22" + kDeg + " 00' 52.20''";
  EXPECT_EQ(Texts(info),
            (std::vector<std::string>{"TYC 1234-567-1", kA + " = 05h 34m 30.000s", " " + kPm + " 0.05''", dec,
                                      kMu + kA + " = +0.0012s/yr", kMu + kD + " = -0.015''/yr",
                                      "B = 8.123mag " + kPm + " 0.012mag", "B-V = 0.650mag", "Q = 1 (Var)"}));
  // The two proper motion rows sit at 40 and 55, which pushes the magnitude row down to 65.
  EXPECT_EQ(info.lines[4].dy, 40);
  EXPECT_EQ(info.lines[6].dy, 65);
}

TEST(ChartTexts, ActMagnitudeErrorHasTwoDecimals) {
  StarDataType s = TychoStar();
  s.Flag = 200;  // V magnitude, a Hipparcos star
  const InfoText info = StarInfoText(s, "*ACT*");
  // The ACT box rounds the magnitude error 0.012 to two decimals, where the Tycho box kept three.
  EXPECT_EQ(info.lines[6].text, "V = 8.123mag " + kPm + " 0.01mag");
  EXPECT_EQ(info.lines.back().text, "HIP Star");
}

TEST(ChartTexts, TychoFlagTexts) {
  StarDataType s;
  struct Case {
    float flag;
    const char* text;
  } cases[] = {{100, "HIP Star"}, {121, "Q = 2 (Var ?)"}, {133, "Q = 3 (Var ?)"}, {240, "Q = 4 "},
               {312, "Q = 1 (Var) mag assumed"}, {300, "HIP Star mag assumed"}};
  for (const Case& c : cases) {
    s.Flag = c.flag;
    EXPECT_EQ(FlagText(s, "*TYC*"), c.text) << c.flag;
  }
}

TEST(ChartTexts, Ucac4BoxWithItsDesignationMagnitudesAndMotion) {
  StarDataType s = TychoStar();
  s.Design = "UCAC4 451-000012";
  // 0.021 is shown as 0.02'', the two decimals the Tycho box uses.
  s.PosErr = 0.021f;
  s.mag = 12.345f;
  s.magErr = 0.03f;
  s.colIndx = 0.5f;
  s.Flag = 100;  // UCAC's aperture magnitude
  const InfoText info = StarInfoText(s, "*UCAC4*");
  EXPECT_EQ(info.height, 140);
  EXPECT_EQ(Texts(info),
            (std::vector<std::string>{"UCAC4 451-000012", kA + " = 05h 34m 30.000s", " " + kPm + " 0.02''",
                                      kD + " = +22" + kDeg + " 00' 52.20''", kMu + kA + " = +0.0012s/yr",
                                      kMu + kD + " = -0.015''/yr", "a = 12.345mag " + kPm + " 0.03mag",
                                      "B-V = 0.500mag", "UCAC aperture mag"}));
  struct Case {
    float flag;
    const char* prefix;
    const char* text;
  } cases[] = {{200, "f = ", "UCAC model-fit mag"}, {300, "B = ", "APASS B mag"}, {400, "V = ", "APASS V mag"},
               {900, "m = ", "mag assumed"}};
  for (const Case& c : cases) {
    s.Flag = c.flag;
    EXPECT_EQ(FlagText(s, "*UCAC4*"), c.text);
    // Only the first four characters are compared, which is the band prefix of the magnitude row.
    EXPECT_EQ(StarInfoText(s, "*UCAC4*").lines[6].text.substr(0, 4), c.prefix);
  }
}

TEST(ChartTexts, GaiaBoxWithGColourAndParallax) {
  StarDataType s;
  s.Design = "G173449.2+044409";  // Barnard's star, from the store
  s.Ra = 17.963471;
  s.De = 4.66828;
  s.pmRa = -0.0533f;
  s.pmDe = 10.326f;
  s.mag = 8.194f;
  s.colIndx = 2.8336f;
  // For Gaia the Flag field carries the parallax, which is shown with three decimals. The colour
  // 2.8336 is rounded to 2.834.
  s.Flag = 546.976f;  // the parallax, mas
  const InfoText info = StarInfoText(s, "*GAIA3*");
  EXPECT_EQ(info.height, 140);
  EXPECT_EQ(Texts(info), (std::vector<std::string>{"G173449.2+044409", kA + " = 17h 57m 48.496s",
                                                    kD + " = +04" + kDeg + " 40' 05.81''", kMu + kA + " = -0.0533s/yr",
                                                    kMu + kD + " = +10.326''/yr", "G = 8.194mag", "BP-RP = 2.834mag",
                                                    "plx = 546.976 mas"}));
  // No parallax given: no line for it.
  s.Flag = 0;
  EXPECT_EQ(FlagText(s, "*GAIA3*"), "");
  // One row of 15 pixels fewer than the 140 of the box with a parallax.
  EXPECT_EQ(StarInfoText(s, "*GAIA3*").height, 125);
}

TEST(ChartTexts, TextCatalogueAndRedrawBoxesKnowNoFlagsOrBands) {
  StarDataType s = TychoStar();
  s.pmRa = s.pmDe = kValueAbsent;
  s.colIndx = kValueAbsent;
  s.magErr = kValueAbsent;
  s.PosErr = kValueAbsent;
  // Neither a text catalogue path nor the redraw kind shows flags or bands. The magnitude 8.123
  // comes out as m = 8.12, and the coordinates use the GSC precision.
  for (const char* catalog : {"/home/obs/STARS.CAT", "*TMP*"}) {
    const InfoText info = StarInfoText(s, catalog);
    EXPECT_EQ(Texts(info), (std::vector<std::string>{"TYC 1234-567-1", kA + " = 05h 34m 30.00s",
                                                      kD + " = +22" + kDeg + " 00' 52.2''", "m = 8.12mag"}))
        << catalog;
    EXPECT_EQ(info.height, 105) << catalog;  // the flag still counts for the height
  }
}

TEST(ChartTexts, InformationBoxOpensTowardsTheChartCentre) {
  // Right of and below the centre with room: left and above the star.
  EXPECT_EQ(InfoBoxCorner(400, 300, 185, 90, 320, 183), (BoxCorner{212, 207}));
  // Left of or above the centre: right and below it.
  EXPECT_EQ(InfoBoxCorner(100, 50, 185, 90, 320, 183), (BoxCorner{105, 55}));
  // Right of the centre but too close to the left edge: still right of it.
  EXPECT_EQ(InfoBoxCorner(150, 300, 185, 90, 100, 183), (BoxCorner{155, 207}));
  // On the centre itself: right and below.
  EXPECT_EQ(InfoBoxCorner(320, 183, 185, 90, 320, 183), (BoxCorner{325, 188}));
}

}  // namespace
}  // namespace qv

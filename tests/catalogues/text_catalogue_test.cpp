/*
 * Tests the fixed-column text catalogue. ParseCatalogueLine turns one line into a star, a silent
 * end of data, or an error that names the 1-based column where reading failed. OpenCatalogue,
 * ReadCatalogue and CloseCatalogue read a file line by line through that parser. A column error is
 * passed to the installed CatalogueUi with the chart position given to ReadCatalogue, and it ends
 * the catalogue. The file tests install a ScriptedCatalogueUi so those reports can be checked.
 */
#include "catalogues/text_catalogue.h"

#include <gtest/gtest.h>

#include "catalogues/text_catalogue_line.h"
#include "scripted_catalogue_ui.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

// Names take the first 13 columns; the numbers start in column 14 or later.
std::string Line(const std::string& name, const std::string& numbers) {
  // resize both pads and cuts, so the numbers always begin in column 14 whatever the name's
  // length.
  std::string line = name;
  line.resize(13, ' ');
  return line + numbers;
}

CatalogueLineResult Parse(const std::string& line, StarDataType& star) {
  return ParseCatalogueLine(line, star);
}

// Design is the first 16 columns of the line, so here it is "Rigel" with eight blanks followed by
// " 5 ". Fields the short form lacks are kValueAbsent, while Flag and NoEntries are 0.
TEST(TextCatalogueLine, RigelShortForm) {
  StarDataType star;
  const std::string line = Line("Rigel", " 5 14 32.27 -08 12 05.9 0.18");
  ASSERT_EQ(Parse(line, star).kind, CatalogueLineResult::kStar);
  // RA is 5 + 14/60 + 32.27/3600 ≈ 5.242297 h. Dec is −(8 + 12/60 + 5.9/3600) ≈ −8.201639 degrees.
  EXPECT_NEAR(star.Ra, 5.24230, 1e-5);
  EXPECT_NEAR(star.De, -8.20164, 1e-5);
  EXPECT_FLOAT_EQ(star.mag, 0.18f);
  EXPECT_EQ(star.pmRa, kValueAbsent);
  EXPECT_EQ(star.pmDe, kValueAbsent);
  EXPECT_EQ(star.PosErr, kValueAbsent);
  EXPECT_EQ(star.magErr, kValueAbsent);
  EXPECT_EQ(star.colIndx, kValueAbsent);
  EXPECT_EQ(star.Flag, 0.0f);
  EXPECT_EQ(star.NoEntries, 0);
  EXPECT_EQ(star.Design, line.substr(0, 16));
}

// In the long form the sign may stand apart from the degrees. The two numbers before the magnitude
// are the proper motions in RA and Dec.
TEST(TextCatalogueLine, RigelLongForm) {
  StarDataType star;
  ASSERT_EQ(Parse(Line("Rigel", " 5 14 32.27 - 08 12 05.9 0.0001 -0.001 0.18"), star).kind,
            CatalogueLineResult::kStar);
  EXPECT_NEAR(star.Ra, 5.24230, 1e-5);
  EXPECT_NEAR(star.De, -8.20164, 1e-5);
  EXPECT_FLOAT_EQ(star.pmRa, 0.0001f);
  EXPECT_FLOAT_EQ(star.pmDe, -0.001f);
  EXPECT_FLOAT_EQ(star.mag, 0.18f);
}

// Minutes and seconds of 60 are accepted and simply added, so 23 60 60.0 gives 23 + 1 + 1/60 h,
// past 24 h. "-0" parses as a declination of 0. The magnitude may run from −20 to 20.
TEST(TextCatalogueLine, RangesAreInclusive) {
  StarDataType star;
  ASSERT_EQ(Parse(Line("Edge", "23 60 60.0 +90 60 60 -20"), star).kind,
            CatalogueLineResult::kStar);
  EXPECT_NEAR(star.Ra, 23.0 + 61.0 / 60, 1e-12);
  EXPECT_NEAR(star.De, 91.0 + 1.0 / 60, 1e-12);
  EXPECT_EQ(star.mag, -20.0f);
  ASSERT_EQ(Parse(Line("Zero", "0 0 0 -0 0 0 20"), star).kind, CatalogueLineResult::kStar);
  EXPECT_EQ(star.mag, 20.0f);
}

struct ErrorCase {
  const char* what;
  std::string line;
  int column;
};

// Each column is where the parser stopped, counting from 1 with the name in columns 1–13. For
// example, " 24" puts its '2' in column 15. The second point of "32.2.7" is column 24. A line that
// ends after the seconds fails at column 25, one past its last character. The designation is still
// set on a rejected line.
TEST(TextCatalogueLine, MalformedLinesNameTheColumn) {
  const std::string rigel = Line("Rigel", " 5 14 32.27 -08 12 05.9 0.18");
  const ErrorCase cases[] = {
      {"hours 24", Line("Star", " 24 14 32.27 -08 12 05.9 0.18"), 15},
      {"minutes 61", Line("Star", " 5 61 32.27 -08 12 05.9 0.18"), 17},
      {"seconds 60.01", Line("Star", " 5 14 60.01 -08 12 05.9 0.18"), 20},
      {"declination without sign", Line("Star", " 5 14 32.27 08 12 05.9 0.18"), 26},
      {"degrees 91", Line("Star", " 5 14 32.27 +91 12 05.9 0.18"), 27},
      {"9.5 followed by a letter", Line("Star", " 5 14 32.27 -08 12 05.9 9.5x"), 41},
      {"two decimal points", Line("Star", " 5 14 32.2.7 -08 12 05.9 0.18"), 24},
      {"magnitude beyond 20", Line("Star", " 5 14 32.27 -08 12 05.9 20.5"), 38},
      {"line ends after the seconds", Line("Star", " 5 14 32.27"), 25},
      {"line ends after the declination", Line("Star", " 5 14 32.27 -08 12 05.9"), 37},
      {"long form without magnitude", Line("Star", " 5 14 32.27 -08 12 05.9 0.1 0.2"), 45},
      // The conversion runs out behind the lone sign.
      {"a sign alone", Line("Star", " 5 14 32.27 -08 12 05.9 - 0.18"), 39},
  };
  for (const ErrorCase& c : cases) {
    StarDataType star;
    const CatalogueLineResult result = Parse(c.line, star);
    EXPECT_EQ(result.kind, CatalogueLineResult::kColumnError) << c.what;
    EXPECT_EQ(result.column, c.column) << c.what << ": " << c.line;
    EXPECT_EQ(star.Design, c.line.substr(0, 16)) << c.what;
  }
}

// A magnitude may be one character that ends the line.
TEST(TextCatalogueLine, OneCharacterMagnitudeAtTheEndOfTheLine) {
  StarDataType star;
  ASSERT_EQ(Parse(Line("Faint", " 5 14 32.27 -08 12 05.9 9"), star).kind,
            CatalogueLineResult::kStar);
  EXPECT_EQ(star.mag, 9.0f);
  // Trailing blanks are nothing.
  ASSERT_EQ(Parse(Line("Faint", " 5 14 32.27 -08 12 05.9 9   "), star).kind,
            CatalogueLineResult::kStar);
  EXPECT_EQ(star.mag, 9.0f);
}

// A line with nothing or only the hours after the name ends the catalogue quietly. A line that
// reaches the seconds but stops there is a column error instead.
TEST(TextCatalogueLine, EmptyAndShortLinesEndTheCatalogueSilently) {
  StarDataType star;
  EXPECT_EQ(Parse("", star).kind, CatalogueLineResult::kEndOfData);
  EXPECT_EQ(Parse("Just a name", star).kind, CatalogueLineResult::kEndOfData);
  EXPECT_EQ(Parse(Line("Name", "      "), star).kind, CatalogueLineResult::kEndOfData);
  EXPECT_EQ(Parse(Line("Name", " 5"), star).kind, CatalogueLineResult::kEndOfData);
}

// Only the first 80 columns are read, so anything after them is ignored.
TEST(TextCatalogueLine, LinesAreCutToEightyCharacters) {
  StarDataType star;
  std::string line = Line("Rigel", " 5 14 32.27 -08 12 05.9 0.18");
  line.resize(80, ' ');
  EXPECT_EQ(Parse(line + "junk", star).kind, CatalogueLineResult::kStar);
  // A magnitude that starts in column 80 is read as its first character only.
  std::string late = Line("Rigel", " 5 14 32.27 -08 12 05.9");
  // The line is padded to 79 columns, so "12.5" starts in column 80 and is cut to "1", which gives
  // 1.0.
  late.resize(79, ' ');
  ASSERT_EQ(Parse(late + "12.5", star).kind, CatalogueLineResult::kStar);
  EXPECT_EQ(star.mag, 1.0f);
}

// ui is declared before installed, so it is built before being installed and outlives the
// installation.
class TextCatalogueFile : public ::testing::Test {
 protected:
  testing::TempDir dir;
  testing::ScriptedCatalogueUi ui;
  ScopedCatalogueUi installed{ui};

  // The position (100, 50) is passed on each read so reports can be checked for it. The star of
  // the final read, the one that sets end, is not kept. A failed open gives no stars.
  std::vector<StarDataType> ReadAll(const std::string& path) {
    std::vector<StarDataType> stars;
    if (!OpenCatalogue(path)) return stars;
    StarDataType star;
    bool end = false;
    for (ReadCatalogue(star, end, 100, 50); !end; ReadCatalogue(star, end, 100, 50))
      stars.push_back(star);
    CloseCatalogue();
    return stars;
  }
};

// The line ends are CR LF. Betelgeuse, after the bad line, is never read. The single report
// carries column 15, where the hours begin.
TEST_F(TextCatalogueFile, MalformedLineIsReportedAndEndsTheCatalogue) {
  const std::string path = dir.Write(
      "MY.CAT", Line("Rigel", " 5 14 32.27 -08 12 05.9 0.18") + "\r\n" +
                    Line("Bad", " 24 00 00 +00 00 00 5") + "\r\n" +
                    Line("Betelgeuse", " 5 55 10.3 +07 24 25 0.5") + "\r\n");
  const std::vector<StarDataType> stars = ReadAll(path);
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_EQ(stars[0].Design.substr(0, 5), "Rigel");
  ASSERT_EQ(ui.columnErrors.size(), 1u);
  // The reported name is the first 16 columns of the bad line, as with Design.
  EXPECT_EQ(ui.columnErrors[0].name, Line("Bad", " 24").substr(0, 16));
  EXPECT_EQ(ui.columnErrors[0].column, 15);
  EXPECT_EQ(ui.columnErrors[0].x, 100);
  EXPECT_EQ(ui.columnErrors[0].y, 50);
}

// The blank line ends the catalogue, so the line after it is not read.
TEST_F(TextCatalogueFile, EmptyLineEndsTheCatalogueWithoutMessage) {
  const std::string path = dir.Write(
      "MY.CAT", Line("Rigel", " 5 14 32.27 -08 12 05.9 0.18") + "\n\n" +
                    Line("Betelgeuse", " 5 55 10.3 +07 24 25 0.5") + "\n");
  EXPECT_EQ(ReadAll(path).size(), 1u);
  EXPECT_TRUE(ui.columnErrors.empty());
}

TEST_F(TextCatalogueFile, LastLineWithoutLineEndIsRead) {
  const std::string path =
      dir.Write("MY.CAT", Line("A", " 1 0 0 +1 0 0 5") + "\n" + Line("B", " 2 0 0 -1 0 0 6"));
  const std::vector<StarDataType> stars = ReadAll(path);
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_EQ(stars[1].De, -1.0);
}

// A 90-character directory name shows that no fixed path length limits opening.
TEST_F(TextCatalogueFile, APathOfAnyLengthOpens) {
  const std::string path = dir.Write(std::string(90, 'p') + "/MY.CAT", Line("A", " 1 0 0 +1 0 0 5") + "\n");
  EXPECT_EQ(ReadAll(path).size(), 1u);
}

// After a failed open, ReadCatalogue ends at once and reports nothing.
TEST_F(TextCatalogueFile, MissingFileDoesNotOpen) {
  EXPECT_FALSE(OpenCatalogue(dir.path() + "NONE.CAT"));
  StarDataType star;
  bool end = false;
  ReadCatalogue(star, end, 0, 0);
  EXPECT_TRUE(end);
  EXPECT_TRUE(ui.columnErrors.empty());
}

}  // namespace
}  // namespace qv

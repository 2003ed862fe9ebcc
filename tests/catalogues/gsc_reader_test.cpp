/*
 * Tests reading of GSC region files and their lookup on disc. The fixture builds files in
 * 2880-byte FITS-style blocks, with a three-block header followed by 45-character entries.
 * GscRecordReader merges consecutive entries with the same star number into one star, using
 * error-weighted means. OpenGSC finds a region's file under its zone directory in the first or
 * second root and asks through the installed catalogue UI when the file is missing. ReadGSC then
 * reads from the opened file until it sets end, and CloseGSC releases it; these calls share one
 * open region, so each Open is paired with a Close before the next.
 */
#include "catalogues/gsc_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "catalogues/gsc_records.h"
#include "catalogues/gsc_zones.h"
#include "gsc_fixture.h"
#include "scripted_catalogue_ui.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using fixtures::GscEntry;
using fixtures::GscRegionFileBytes;

// Takes the reader by value and calls Next until it returns false, collecting every star in file
// order.
std::vector<StarDataType> ReadAll(GscRecordReader reader) {
  std::vector<StarDataType> stars;
  StarDataType star;
  while (reader.Next(star)) stars.push_back(star);
  return stars;
}

GscEntry Entry(int id, double ra, double de, double posErr, double mag = 12.0,
               double magErr = 0.3, int objectClass = 0) {
  GscEntry e;
  e.id = id;
  e.raDeg = ra;
  e.deDeg = de;
  e.posErr = posErr;
  e.mag = mag;
  e.magErr = magErr;
  e.objectClass = objectClass;
  return e;
}

TEST(GscFixture, HasTheCatalogueLayout) {
  const std::string file = GscRegionFileBytes({Entry(1, 1.0, 2.0, 0.5), Entry(2, 1.5, 2.5, 0.4)});
  // The file must fill whole 2880-byte blocks.
  EXPECT_EQ(file.size() % 2880, 0u);
  EXPECT_EQ(file.substr(0, 6), "SIMPLE");
  EXPECT_EQ(file.substr(2880, 8), "XTENSION");
  // 8640 is the three header blocks. The first 45 characters after them are the first entry.
  const std::string first = file.substr(8640, 45);
  EXPECT_EQ(first, "    1  1.00000  2.00000  0.512.000.30 100A4B1");
  // After the two 90 bytes of entries, the rest of the block is space padding.
  EXPECT_EQ(file.substr(8640 + 90), std::string(file.size() - 8640 - 90, ' '));
}

// Entries sharing star number 17 form one star. Each entry's weight is 1 over its error, so 0.5"
// weighs 2 and 1.0" weighs 1.
TEST(GscRecordReader, WeightsPlatesByTheirPositionAndMagnitudeErrors) {
  // Three plates, position errors 0.5", 0.5" and 1.0": weights 2, 2, 1.
  const std::string file = GscRegionFileBytes({Entry(17, 10.0, 20.0, 0.5, 12.0, 0.2),
                                          Entry(17, 10.5, 20.5, 0.5, 13.0, 0.2),
                                          Entry(17, 11.0, 21.0, 1.0, 14.0, 0.4)});
  const std::vector<StarDataType> stars = ReadAll(GscRecordReader(file, 42));
  ASSERT_EQ(stars.size(), 1u);
  const StarDataType& s = stars[0];
  // (2·10 + 2·10.5 + 11) / 5 = 10.4 degrees; RA is delivered in hours, hence the division by 15.
  EXPECT_NEAR(s.Ra, (2 * 10.0 + 2 * 10.5 + 11.0) / 5 / 15, 1e-12);
  EXPECT_NEAR(s.De, (2 * 20.0 + 2 * 20.5 + 21.0) / 5, 1e-12);
  // The combined error is the square root of the entry count over the sum of weights: sqrt(3) / 5
  // ≈ 0.346.
  EXPECT_NEAR(s.PosErr, std::sqrt(3.0) / 5, 1e-6);
  // Magnitude weights 5, 5, 2.5.
  EXPECT_NEAR(s.mag, (5 * 12.0 + 5 * 13.0 + 2.5 * 14.0) / 12.5, 1e-5);
  EXPECT_NEAR(s.magErr, std::sqrt(3.0) / 12.5, 1e-6);
  EXPECT_EQ(s.NoEntries, 3);
  EXPECT_EQ(s.Design, "GSC 0042.0017");
  // The region files carry no proper motion or colour, so these stay kValueAbsent.
  EXPECT_EQ(s.pmRa, kValueAbsent);
  EXPECT_EQ(s.pmDe, kValueAbsent);
  EXPECT_EQ(s.colIndx, kValueAbsent);
}

TEST(GscRecordReader, ErrorZeroWeighsTen) {
  // Error 0 weighs 10 against the 1 of an error of 1.
  const std::string file =
      GscRegionFileBytes({Entry(5, 30.0, 10.0, 0.0, 10.0, 0.0), Entry(5, 30.0, 11.0, 1.0, 11.0, 1.0)});
  const std::vector<StarDataType> stars = ReadAll(GscRecordReader(file, 1));
  ASSERT_EQ(stars.size(), 1u);
  // Weights 10 and 1: (10·10 + 11) / 11 ≈ 10.09 degrees.
  EXPECT_NEAR(stars[0].De, (10 * 10.0 + 11.0) / 11, 1e-12);
  EXPECT_NEAR(stars[0].mag, (10 * 10.0 + 11.0) / 11, 1e-5);
  // sqrt(2) / 11, the same rule as sqrt(3) / 5 with two entries and total weight 11.
  EXPECT_NEAR(stars[0].PosErr, std::sqrt(2.0) / 11, 1e-6);
}

TEST(GscRecordReader, PlatesOnBothSidesOfZeroHoursAverageNearZeroHours) {
  // Fault: the plain weighted mean of 359.9998 and 0.0002 deg is 180 deg (12 h).
  const std::string file = GscRegionFileBytes(
      {Entry(1, 359.9998, 1.0, 0.5), Entry(1, 0.0004, 1.0, 0.5), Entry(2, 0.0001, 1.0, 0.5),
       Entry(2, 359.9997, 1.0, 0.5)});
  const std::vector<StarDataType> stars = ReadAll(GscRecordReader(file, 1));
  ASSERT_EQ(stars.size(), 2u);
  // Equal weights across 0 h: 359.9998 and 0.0004 average to 0.0001 degrees, not to 12 h.
  EXPECT_NEAR(stars[0].Ra, 0.0001 / 15, 1e-9);
  // 0.0001 and 359.9997 average to 359.9999 degrees, on the 24 h side of the wrap.
  EXPECT_NEAR(stars[1].Ra, 359.9999 / 15, 1e-9);
}

TEST(GscRecordReader, ClassIsTheLargestOfTheEntries) {
  const std::string file = GscRegionFileBytes({Entry(1, 1, 1, 0.5, 12, 0.3, 0),
                                          Entry(1, 1, 1, 0.5, 12, 0.3, 1),
                                          Entry(1, 1, 1, 0.5, 12, 0.3, 0),
                                          Entry(2, 2, 2, 0.5, 12, 0.3, 3),
                                          Entry(2, 2, 2, 0.5, 12, 0.3, 2)});
  const std::vector<StarDataType> stars = ReadAll(GscRecordReader(file, 1));
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_EQ(stars[0].Flag, 1.0f);  // star and galaxy: galaxy
  // Star 2 has classes 3 and 2, and its Flag is 3.
  EXPECT_EQ(stars[1].Flag, 3.0f);
}

TEST(GscRecordReader, LastGroupAtTheVeryEndOfTheFileIsDelivered) {
  for (const bool padding : {false, true}) {
    const std::string file = GscRegionFileBytes(
        {Entry(1, 1, 1, 0.5), Entry(2, 2, 2, 0.5), Entry(2, 2.2, 2.2, 0.5)}, padding);
    if (!padding) {
      // Without padding the file ends right after the last entry: 8640 + 3·45 bytes.
      EXPECT_EQ(file.size(), 8640u + 3 * 45);
    }
    const std::vector<StarDataType> stars = ReadAll(GscRecordReader(file, 9));
    ASSERT_EQ(stars.size(), 2u) << "padding " << padding;
    EXPECT_EQ(stars[1].NoEntries, 2);
    // The final group is averaged like any other: (2 + 2.2) / 2 = 2.1 degrees, or 0.14 h.
    EXPECT_NEAR(stars[1].Ra, 2.1 / 15, 1e-12);
  }
}

TEST(GscRecordReader, DesignationPadsShortNumbersAndKeepsFiveDigits) {
  const std::string file = GscRegionFileBytes({Entry(7, 1, 1, 0.5), Entry(12345, 1, 1, 0.5)});
  const std::vector<StarDataType> stars = ReadAll(GscRecordReader(file, 4663));
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_EQ(stars[0].Design, "GSC 4663.0007");
  EXPECT_EQ(stars[1].Design, "GSC 4663.12345");
}

TEST(GscRecordReader, StopsAtAnUnreadableStarNumberAndNeverPastTheFile) {
  std::string file = GscRegionFileBytes({Entry(1, 1, 1, 0.5), Entry(2, 2, 2, 0.5)}, false);
  std::string broken = fixtures::GscRecord(Entry(3, 3, 3, 0.5));
  // A letter in the star-number field makes the entry unreadable, so reading stops there and the
  // tail entry after it is never delivered.
  broken[2] = 'x';
  const std::string tail = fixtures::GscRecord(Entry(4, 4, 4, 0.5));
  EXPECT_EQ(ReadAll(GscRecordReader(file + broken + tail, 1)).size(), 2u);
  // A partial record at the end is not a record.
  EXPECT_EQ(ReadAll(GscRecordReader(file + tail.substr(0, 44), 1)).size(), 2u);
  // A file shorter than its header holds no stars.
  EXPECT_TRUE(ReadAll(GscRecordReader(file.substr(0, 100), 1)).empty());
}

TEST(GscRecordReader, EndOfDataStaysEnded) {
  GscRecordReader reader(GscRegionFileBytes({Entry(1, 1, 1, 0.5)}), 1);
  StarDataType star;
  EXPECT_TRUE(reader.Next(star));
  // Further calls after the end must keep returning false and must not read past the data.
  EXPECT_FALSE(reader.Next(star));
  EXPECT_FALSE(reader.Next(star));
}

TEST(GscZones, RegionFilesAndZones) {
  EXPECT_EQ(GscRegionFile(1), "GSC/N0000/0001.GSC");
  // Region 593 is the last under N0000 and 594 the first under N0730; region 4663 begins the
  // southern S0000.
  EXPECT_EQ(GscRegionFile(593), "GSC/N0000/0593.GSC");
  EXPECT_EQ(GscRegionFile(594), "GSC/N0730/0594.GSC");
  EXPECT_EQ(GscRegionFile(4662), "GSC/N8230/4662.GSC");
  EXPECT_EQ(GscRegionFile(4663), "GSC/S0000/4663.GSC");
  EXPECT_EQ(GscRegionFile(9537), "GSC/S8230/9537.GSC");
  // Numbers outside 1 to 9537 give an empty name.
  EXPECT_EQ(GscRegionFile(0), "");
  EXPECT_EQ(GscRegionFile(9538), "");
}

class GscReaderFiles : public ::testing::Test {
 protected:
  testing::TempDir root;
  testing::ScriptedCatalogueUi ui;
  // Declared after ui, so ui is installed only while ui exists.
  ScopedCatalogueUi installed{ui};
};

TEST_F(GscReaderFiles, OpensRegion1FromN0000AndRegion4663FromS0000) {
  root.Write("GSC/N0000/0001.GSC", GscRegionFileBytes({Entry(1, 1.0, 1.0, 0.5)}));
  // A disc copied to another place may have lower-case names.
  testing::TempDir copied;
  copied.Write("gsc/s0000/4663.gsc", GscRegionFileBytes({Entry(1, 1.0, -1.0, 0.5)}));
  StarDataType star;
  bool end = true;
  // The arguments are first root, second root, region, and the x, y where a prompt would be
  // placed.
  ASSERT_TRUE(OpenGSC(root.path(), "", 1, 0, 0));
  ReadGSC(star, end);
  EXPECT_FALSE(end);
  EXPECT_EQ(star.Design, "GSC 0001.0001");
  EXPECT_EQ(star.De, 1.0);
  ReadGSC(star, end);
  // A one-entry file gives one star; the next read reports the end.
  EXPECT_TRUE(end);
  CloseGSC();
  ASSERT_TRUE(OpenGSC(copied.path(), "", 4663, 0, 0));
  ReadGSC(star, end);
  EXPECT_FALSE(end);
  EXPECT_EQ(star.Design, "GSC 4663.0001");
  EXPECT_EQ(star.De, -1.0);
  CloseGSC();
  // Region 4663 is not looked for in N0000.
  root.Write("GSC/N0000/4663.GSC", GscRegionFileBytes({Entry(1, 1.0, 1.0, 0.5)}));
  // The file sits in the wrong zone directory, so it is not found and the prompt names the S0000
  // path under the first root.
  EXPECT_FALSE(OpenGSC(root.path(), "", 4663, 0, 0));
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].name, root.path() + "GSC/S0000/4663.GSC");
}

// A catalogue copied under a long home path: the root is taken whole, whatever its length.
TEST_F(GscReaderFiles, ARootOfAnyLengthIsTakenWhole) {
  // Two directory names of 60 characters each put the root well past 120 characters.
  const std::string deep = std::string(60, 'd') + "/" + std::string(60, 'e') + "/";
  root.Write(deep + "GSC/N0000/0001.GSC", GscRegionFileBytes({Entry(1, 1.0, 1.0, 0.5)}));
  StarDataType star;
  bool end = true;
  ASSERT_TRUE(OpenGSC(root.path() + deep, "", 1, 0, 0));
  ReadGSC(star, end);
  EXPECT_FALSE(end);
  CloseGSC();
  EXPECT_TRUE(ui.prompts.empty());
}

TEST_F(GscReaderFiles, RegionNumbersOutsideTheCatalogueDoNotOpen) {
  EXPECT_FALSE(OpenGSC(root.path(), "", 0, 0, 0));
  EXPECT_FALSE(OpenGSC(root.path(), "", 9538, 0, 0));
  EXPECT_TRUE(ui.prompts.empty());
  StarDataType star;
  bool end = false;
  // With no region open, ReadGSC sets end rather than reading.
  ReadGSC(star, end);  // nothing open: nothing to read
  EXPECT_TRUE(end);
}

TEST_F(GscReaderFiles, SecondRootIsTriedSilently) {
  testing::TempDir second;
  second.Write("GSC/N0730/0600.GSC", GscRegionFileBytes({Entry(3, 9.0, 9.0, 0.5)}));
  // The file exists only under the second root and is found there without a prompt.
  ASSERT_TRUE(OpenGSC(root.path(), second.path(), 600, 0, 0));
  CloseGSC();
  EXPECT_TRUE(ui.prompts.empty());
}

TEST_F(GscReaderFiles, MissingFilePromptNamesTheFirstRootAndRetriesAfterTheDiscChange) {
  // The observer answers Enter once; meanwhile the "disc" appears in the first root.
  ui.skipAnswers = {false};
  // The file appears while the prompt is up, so the retry after Enter finds it.
  ui.onPrompt = [&](int) { root.Write("GSC/N0000/0002.GSC", GscRegionFileBytes({Entry(1, 1, 1, 1)})); };
  // Without a slash the root is still a directory.
  std::string rootWithoutSlash = root.path();
  rootWithoutSlash.pop_back();
  ASSERT_TRUE(OpenGSC(rootWithoutSlash, "", 2, 320, 200));
  CloseGSC();
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].name, root.path() + "GSC/N0000/0002.GSC");
  EXPECT_EQ(ui.prompts[0].x, 320);
  EXPECT_EQ(ui.prompts[0].y, 200);
}

TEST_F(GscReaderFiles, EmptySecondRootAlternatesOnTheFirstRootUntilSkipped) {
  // Two Enter answers and then a skip give three prompts. With no second root each retry looks in
  // the first root again, and the skip makes Open fail.
  ui.skipAnswers = {false, false, true};
  EXPECT_FALSE(OpenGSC(root.path(), "", 3, 0, 0));
  EXPECT_EQ(ui.prompts.size(), 3u);
}

TEST_F(GscReaderFiles, LongPromptNamesAreCut) {
  const std::string longRoot = root.path() + std::string(100, 'x') + "/";
  EXPECT_FALSE(OpenGSC(longRoot, "", 3, 0, 0));
  ASSERT_EQ(ui.prompts.size(), 1u);
  // A root over 100 characters long makes the full name longer than 79 characters, and the name in
  // the prompt is cut to 79.
  EXPECT_EQ(ui.prompts[0].name.size(), 79u);
}

}  // namespace
}  // namespace qv

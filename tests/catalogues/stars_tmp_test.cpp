/*
 * Checks the STARS.TMP record format and the code that writes and reads it. EncodeTmpStarRec and
 * DecodeTmpStarRec turn a chart position plus a StarDataType into a fixed-size record and back.
 * TmpStarRecIsSound decides whether a decoded record could have been written by a chart.
 * StarsTmpWriter creates the file and appends records, and OpenTMP, ReadTMP and CloseTMP read it
 * back relative to a chart origin, stopping at a partial or unsound record. Tests that use the
 * default file name run with a temporary directory as the current directory.
 */
#include "catalogues/stars_tmp.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/host/files.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

// Design is 13 characters, shorter than its field, so its encoding is followed by zero padding.
// pmRa carries kValueAbsent so the absent marker also goes through the layout.
StarDataType SampleStar() {
  StarDataType star;
  star.Design = "GSC 0001.0017";
  star.Ra = 1.5;
  star.De = -2.0;
  star.NoEntries = 3;
  star.pmRa = kValueAbsent;
  star.pmDe = 0.5f;
  star.PosErr = 0.25f;
  star.mag = 12.0f;
  star.magErr = 1.0f;
  star.colIndx = -2.0f;
  star.Flag = 1.0f;
  return star;
}

// The parts add up to 2 + 2 + 17 + 8 + 8 + 1 + 7 × 4 = 66 bytes. The size is asserted first so a
// layout change stops the test before the byte comparison.
TEST(StarsTmp, RecordHasTheExactLittleEndianLayout) {
  const std::string bytes = EncodeTmpStarRec({300, -2, SampleStar()});
  const std::string expected =
      std::string("\x2c\x01", 2) +                       // x = 300
      std::string("\xfe\xff", 2) +                       // y = -2
      std::string("\x0d", 1) + "GSC 0001.0017" + std::string(3, '\0') +  // Design
      std::string("\x00\x00\x00\x00\x00\x00\xf8\x3f", 8) +  // Ra 1.5
      std::string("\x00\x00\x00\x00\x00\x00\x00\xc0", 8) +  // De -2.0
      std::string("\x03", 1) +                              // NoEntries
      std::string("\x00\x00\x7a\xc4", 4) +                  // pmRa -1000
      std::string("\x00\x00\x00\x3f", 4) +                  // pmDe 0.5
      std::string("\x00\x00\x80\x3e", 4) +                  // PosErr 0.25
      std::string("\x00\x00\x40\x41", 4) +                  // mag 12
      std::string("\x00\x00\x80\x3f", 4) +                  // magErr 1
      std::string("\x00\x00\x00\xc0", 4) +                  // colIndx -2
      std::string("\x00\x00\x80\x3f", 4);                   // Flag 1
  ASSERT_EQ(bytes.size(), kTmpStarRecSize);
  EXPECT_EQ(bytes, expected);
}

// The y of 7000 and the x of -5 both fit the two signed bytes each coordinate takes, so they
// survive a round trip unchanged.
TEST(StarsTmp, DecodingUndoesEncodingAndToleratesALongLengthByte) {
  std::string bytes = EncodeTmpStarRec({-5, 7000, SampleStar()});
  TmpStarRec record = DecodeTmpStarRec(bytes);
  EXPECT_EQ(record.x, -5);
  EXPECT_EQ(record.y, 7000);
  EXPECT_EQ(record.star.Design, "GSC 0001.0017");
  EXPECT_EQ(record.star.Ra, 1.5);
  EXPECT_EQ(record.star.colIndx, -2.0f);
  // Byte 4 is the Design length byte, after the two bytes of x and the two of y. A length of 200
  // is beyond the field, and the decoded name is held to kMaxDesignLength characters.
  bytes[4] = static_cast<char>(200);
  EXPECT_EQ(DecodeTmpStarRec(bytes).star.Design.size(), kMaxDesignLength);
}

// Each case damages one field of an otherwise sound star. NaN, infinity, a place off the sky and
// an impossible magnitude must each make the record unsound.
TEST(StarsTmp, OnlyRecordsAChartCanHaveWrittenAreSound) {
  const struct { const char* what; void (*damage)(StarDataType&); } cases[] = {
      {"magnitude -4e8", [](StarDataType& s) { s.mag = -4e8f; }},
      {"magnitude not a number", [](StarDataType& s) { s.mag = std::numeric_limits<float>::quiet_NaN(); }},
      {"right ascension 25 h", [](StarDataType& s) { s.Ra = 25; }},
      {"right ascension not a number", [](StarDataType& s) { s.Ra = std::numeric_limits<double>::quiet_NaN(); }},
      {"declination -91", [](StarDataType& s) { s.De = -91; }},
      {"infinite proper motion", [](StarDataType& s) { s.pmDe = std::numeric_limits<float>::infinity(); }},
      {"flag not a number", [](StarDataType& s) { s.Flag = std::numeric_limits<float>::quiet_NaN(); }},
  };
  EXPECT_TRUE(TmpStarRecIsSound({1, 2, SampleStar()}));
  // The limits are inclusive: 24 h, -90 degrees and the Sun's magnitude are still accepted.
  StarDataType edge = SampleStar();
  edge.Ra = 24;
  edge.De = -90;
  edge.mag = -26.7f;  // the Sun
  EXPECT_TRUE(TmpStarRecIsSound({1, 2, edge}));
  for (const auto& c : cases) {
    StarDataType star = SampleStar();
    c.damage(star);
    EXPECT_FALSE(TmpStarRecIsSound({1, 2, star})) << c.what;
  }
}

// The middle record of three is damaged. The second read ends the file and sets TmpFileDamaged, so
// the sound third record is never delivered.
TEST(StarsTmp, ReadingStopsAtADamagedRecordAndSaysSo) {
  testing::TempDir dir;
  testing::CurrentDirectoryScope inDir(dir.path());
  StarDataType damaged = SampleStar();
  damaged.mag = -4e8f;
  ASSERT_TRUE(WriteFileReplacing("STARS.TMP", EncodeTmpStarRec({1, 1, SampleStar()}) +
                                                  EncodeTmpStarRec({2, 2, damaged}) +
                                                  EncodeTmpStarRec({3, 3, SampleStar()})));
  ASSERT_TRUE(OpenTMP());
  StarDataType star;
  // end starts true so the test sees the successful read clear it.
  bool end = true;
  int x = 0, y = 0;
  ReadTMP(star, end, 0, 0, x, y);
  EXPECT_FALSE(end);
  EXPECT_FALSE(TmpFileDamaged());
  ReadTMP(star, end, 0, 0, x, y);
  EXPECT_TRUE(end);
  EXPECT_TRUE(TmpFileDamaged());
  CloseTMP();
  // A sound file read again is not damaged.
  ASSERT_TRUE(WriteFileReplacing("STARS.TMP", EncodeTmpStarRec({1, 1, SampleStar()})));
  ASSERT_TRUE(OpenTMP());
  // The first read delivers the only record and the second reaches a plain end of file, which
  // leaves TmpFileDamaged false.
  ReadTMP(star, end, 0, 0, x, y);
  ReadTMP(star, end, 0, 0, x, y);
  EXPECT_TRUE(end);
  EXPECT_FALSE(TmpFileDamaged());
  CloseTMP();
}

// Append stores absolute chart positions, and ReadTMP subtracts the origin it is given: 110 − 100
// = 10, 220 − 200 = 20 and 130 − 100 = 30.
TEST(StarsTmp, WrittenStarsReadBackRelativeToTheChartOrigin) {
  testing::TempDir dir;
  testing::CurrentDirectoryScope inDir(dir.path());
  StarsTmpWriter writer;
  ASSERT_TRUE(writer.Create());
  StarDataType second = SampleStar();
  second.Design = "Rigel";
  ASSERT_TRUE(writer.Append(110, 220, SampleStar()));
  ASSERT_TRUE(writer.Append(130, 240, second));
  ASSERT_TRUE(writer.Close());
  // Two appends give exactly two records with nothing else in the file.
  EXPECT_EQ(ReadWholeFile("STARS.TMP")->size(), 2 * kTmpStarRecSize);

  ASSERT_TRUE(OpenTMP());
  StarDataType star;
  bool end = true;
  int x = 0, y = 0;
  ReadTMP(star, end, 100, 200, x, y);
  EXPECT_FALSE(end);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  ReadTMP(star, end, 100, 200, x, y);
  EXPECT_FALSE(end);
  EXPECT_EQ(star.Design, "Rigel");
  EXPECT_EQ(x, 30);
  ReadTMP(star, end, 100, 200, x, y);
  EXPECT_TRUE(end);
  EXPECT_EQ(x, 30);  // an unsuccessful read changes nothing else
  CloseTMP();

  // Creating it again empties it.
  ASSERT_TRUE(writer.Create());
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(ReadWholeFile("STARS.TMP")->size(), 0u);
}

// The 30 trailing bytes are less than a record. They end the reading instead of becoming a star.
TEST(StarsTmp, PartialRecordAndMissingFile) {
  testing::TempDir dir;
  dir.Write("STARS.TMP", EncodeTmpStarRec({1, 2, SampleStar()}) + std::string(30, 'x'));
  ASSERT_TRUE(OpenTMP(dir.path() + "STARS.TMP"));
  StarDataType star;
  bool end = true;
  int x, y;
  ReadTMP(star, end, 0, 0, x, y);
  EXPECT_FALSE(end);
  ReadTMP(star, end, 0, 0, x, y);
  EXPECT_TRUE(end);
  CloseTMP();
  // After a failed open, ReadTMP reports the end at once.
  EXPECT_FALSE(OpenTMP(dir.path() + "NONE.TMP"));
  ReadTMP(star, end, 0, 0, x, y);
  EXPECT_TRUE(end);
}

// Append before Create has no file to write to and returns false.
TEST(StarsTmp, AppendWithoutCreateFails) {
  StarsTmpWriter writer;
  EXPECT_FALSE(writer.Append(0, 0, SampleStar()));
}

}  // namespace
}  // namespace qv

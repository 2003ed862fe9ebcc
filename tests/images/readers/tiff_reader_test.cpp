/*
 * Checks the TIFF reader of the camera image model by building small files in memory and loading
 * them, comparing the loaded pixels with the samples written. Files come either whole from
 * TiffImage or entry by entry from TiffWriter. LoadBytes hands them to LoadThrough as M13.TIF
 * under the fixture's SourceKind parameter. The test then checks the loaded parameters, and the
 * errors and warnings the shell recorded. The camera image is built with fixed pixel sizes and
 * focal length, so the parameters it reports can be checked against those settings. One image
 * object is reused for every load within a test.
 */
#include <gtest/gtest.h>

#include "camera_fixtures.h"
#include "images/display/display_scaling.h"
#include "images/display/histogram.h"
#include "images/readers/tiff_image.h"
#include "reader_test_support.h"

namespace qv {
namespace {

using testing::Pixels;
using testing::Ramp;
using testing::TiffImage;
using testing::TiffWriter;

class TiffReader : public testing::ReaderTest,
                   public ::testing::WithParamInterface<testing::SourceKind> {
 protected:
  // Pixel size 9 x 12 micrometres and 500 mm focal length, as the settings would give.
  testing::CameraImage image{TIFFCCD, 9.0f, 12.0f, 500.0f};

  // Loads `bytes` as M13.TIF through the source kind this instance runs with. `lo` and `hi` are
  // passed on unchanged, with -1 as their default.
  void LoadBytes(const std::string& bytes, float lo = -1, float hi = -1) {
    testing::LoadThrough(GetParam(), image, "M13.TIF", bytes, dir, lo, hi);
  }
};

// A 16-bit image of 30 x 200 pixels in 10 strips of 20 rows.
const Pixels kTall = Ramp(30 * 200, 60000, 37);

TEST_P(TiffReader, BothByteOrdersGiveTheSamePixels) {
  // A first argument of true means big-endian, as StripLayouts labels it. This load goes through
  // image.Load on a written file, not through LoadBytes, so Path can be compared with a real path.
  const std::string path = dir.Write("BIG.TIF", TiffImage(true, 30, 200, 16, kTall, 20));
  image.Load(path);
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(PixelsOf(image), kTall);
  EXPECT_EQ(image.Path, path);
  EXPECT_EQ(image.Param.Bits, 16);
  // The 9 and 12 micrometres given in the settings come back in millimetres.
  EXPECT_FLOAT_EQ(image.Param.PixelWide, 0.009f);
  EXPECT_FLOAT_EQ(image.Param.PixelHigh, 0.012f);
  EXPECT_FLOAT_EQ(image.Param.FocLen, 500.0f);
  EXPECT_EQ(image.Param.Date, today);
  EXPECT_EQ(shell.messages.front(), "Loading TIFF Image...");

  // The same ramp written little-endian, now loaded through LoadBytes, must give identical pixels.
  LoadBytes(TiffImage(false, 30, 200, 16, kTall, 20));
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(PixelsOf(image), kTall);
}

// Each strip height is tried in both byte orders. Rows of 200 give one strip whose single offset
// fits in the entry itself. Rows of 7 give 28 strips of 7 and a last strip of 4. Rows of 1 give
// 200 strips.
TEST_P(TiffReader, StripLayouts) {
  const struct {
    const char* what;
    int rowsPerStrip;
  } layouts[] = {{"one strip, its offset a LONG in the value field", 200},
                 {"10 strips of 20 rows", 20},
                 {"strips of 7 rows, the last one short", 7},
                 {"one row a strip", 1}};
  for (bool big : {false, true}) {
    for (const auto& l : layouts) {
      LoadBytes(TiffImage(big, 30, 200, 16, kTall, l.rowsPerStrip));
      ASSERT_TRUE(image.Valid) << l.what << FirstError();
      EXPECT_EQ(PixelsOf(image), kTall) << l.what << (big ? " big-endian" : "");
    }
  }
}

// Strip offsets as SHORTs: two in the value field, or more in an array elsewhere.
TEST_P(TiffReader, ShortStripOffsets) {
  // The image is 4 x 6 pixels at 8 bits: 3 rows a strip gives two offsets, 2 rows a strip gives
  // three.
  const Pixels pixels = Ramp(4 * 6, 10, 5);
  for (bool big : {false, true}) {
    for (int rowsPerStrip : {3, 2}) {
      TiffWriter tiff(big);
      std::vector<std::uint32_t> offsets;
      // Each strip is appended on its own and its offset kept; its slice runs from row `first` to
      // row first + rowsPerStrip, four pixels a row.
      for (int first = 0; first < 6; first += rowsPerStrip)
        offsets.push_back(tiff.Append(tiff.Samples(
            Pixels(pixels.begin() + first * 4, pixels.begin() + (first + rowsPerStrip) * 4), 8)));
      tiff.Entry(256, 3, 1, 4);
      tiff.Entry(257, 3, 1, 6);
      tiff.Entry(258, 3, 1, 8);
      tiff.Entry(278, 3, 1, static_cast<std::uint32_t>(rowsPerStrip));
      const auto count = static_cast<std::uint32_t>(offsets.size());
      // Two SHORT offsets fill the four bytes of the value field, so they are written raw there.
      // Three no longer fit, so they go to an appended array whose offset the entry holds.
      if (count == 2) {
        std::string field;
        tiff.Put16(field, offsets[0]);
        tiff.Put16(field, offsets[1]);
        tiff.RawEntry(273, 3, 2, field);
      } else {
        tiff.Entry(273, 3, count, tiff.Append(tiff.Shorts(offsets)));
      }
      LoadBytes(tiff.Finish());
      ASSERT_TRUE(image.Valid) << FirstError();
      EXPECT_EQ(PixelsOf(image), pixels) << rowsPerStrip << (big ? " big-endian" : "");
      EXPECT_EQ(image.Param.Bits, 8);
    }
  }
}

// With no 273 entry, the 3 x 2 samples are appended after the finished directory and read from
// there.
TEST_P(TiffReader, WithoutStripOffsetsThePixelsFollowTheDirectory) {
  TiffWriter tiff(true);
  tiff.Entry(256, 3, 1, 3);
  tiff.Entry(257, 3, 1, 2);
  tiff.Entry(258, 3, 1, 16);
  std::string file = tiff.Finish();
  file += tiff.Samples({1, 2, 3, 400, 500, 65535}, 16);
  LoadBytes(file);
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(PixelsOf(image), (Pixels{1, 2, 3, 400, 500, 65535}));
}

TEST_P(TiffReader, WhiteIsZero) {
  // The trailing 0 gives the white-is-zero case: each sample v loads as 65535 - v at either depth,
  // 8-bit values not being scaled up first. So 255 gives 65280, and 100 gives 65435.
  LoadBytes(TiffImage(false, 3, 1, 8, {0, 255, 100}, 1, 0));
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(PixelsOf(image), (Pixels{65535, 65280, 65435}));
  LoadBytes(TiffImage(true, 2, 1, 16, {0, 65535}, 1, 0));
  EXPECT_EQ(PixelsOf(image), (Pixels{65535, 0}));
}

TEST_P(TiffReader, TextTags) {
  TiffWriter tiff(true);
  const std::uint32_t at = tiff.Append(tiff.Samples({7, 8}, 8));
  tiff.Entry(256, 3, 1, 2);
  tiff.Entry(257, 3, 1, 1);
  tiff.Entry(258, 3, 1, 8);
  // One LONG strip offset, pointing at the samples appended first.
  tiff.Entry(273, 4, 1, at);
  tiff.Text(270, "Comet C/1995 O1");
  tiff.Text(315, "Jo");  // three characters with the NUL: in the value field
  tiff.Text(306, "1999:12:31 23:59:59");
  LoadBytes(tiff.Finish());
  ASSERT_TRUE(image.Valid) << FirstError();
  // Tag 270 fills Note, 315 fills Observer, and 306 fills the date, read from its colon-separated
  // form.
  EXPECT_EQ(image.Param.Note, "Comet C/1995 O1");
  EXPECT_EQ(image.Param.Observer, "Jo");
  EXPECT_EQ(image.Param.Date, (ImageDateTime{1999, 12, 31, 23, 59, 59}));
  EXPECT_EQ(PixelsOf(image), (Pixels{7, 8}));
}

// Capture programs write the date tag blank, in the "unknown" form of EXIF, or with a fraction
// of the second: once refused as "no valid TIFF Image", they load, and a date that cannot be
// read leaves today's date and a warning.
TEST_P(TiffReader, ADateTagThatCannotBeReadIsAWarningNotARefusal) {
  // Only the case with a fraction parses, and the fraction is dropped. Every other case keeps
  // today's date and sets the KeywordNotUnderstood warning.
  const struct {
    const char* what;
    std::string text;
    ImageDateTime date;
    bool warned;
  } cases[] = {
      {"with a fraction of the second", "2024:03:05 21:13:07.123", {2024, 3, 5, 21, 13, 7}, false},
      {"blank", "", today, true},
      {"the unknown form", "    :  :     :  :  ", today, true},
      {"zeros", "0000:00:00 00:00:00", today, true},
      {"19 characters", "1999:12:31 23:59:5", today, true},
      {"other separators and letters", "1999-12-31 23.59.xx", today, true},
  };
  for (const auto& c : cases) {
    TiffWriter tiff(false);
    const std::uint32_t at = tiff.Append(tiff.Samples({7, 8}, 8));
    tiff.Entry(256, 3, 1, 2);
    tiff.Entry(257, 3, 1, 1);
    tiff.Entry(258, 3, 1, 8);
    tiff.Entry(273, 4, 1, at);
    tiff.Text(306, c.text);
    // Cleared so that FirstError reports this load only.
    shell.errors.clear();
    LoadBytes(tiff.Finish());
    ASSERT_TRUE(image.Valid) << c.what << ": " << FirstError();
    EXPECT_EQ(PixelsOf(image), (Pixels{7, 8})) << c.what;
    EXPECT_EQ(image.Param.Date, c.date) << c.what;
    EXPECT_EQ(image.Warned(FrameWarning::KeywordNotUnderstood), c.warned) << c.what;
  }
}

TEST_P(TiffReader, RefusedFiles) {
  // Width 2, height 2 and a LONG strip offset of 8; base runs after each case's own entries.
  const auto base = [](TiffWriter& tiff) {
    tiff.Entry(256, 3, 1, 2);
    tiff.Entry(257, 3, 1, 2);
    tiff.Entry(273, 4, 1, 8);
  };
  const struct {
    const char* what;
    void (*entries)(TiffWriter&);
    std::string error;
  } cases[] = {
      {"4-bit samples", [](TiffWriter& t) { t.Entry(258, 3, 1, 4); },
       "M13.TIF is no Gray Scale Image."},
      {"no BitsPerSample (1 bit)", [](TiffWriter&) {}, "M13.TIF is no Gray Scale Image."},
      {"RGB",
       [](TiffWriter& t) {
         // 8-bit samples with 262 set to 2, the case the table calls RGB.
         t.Entry(258, 3, 1, 8);
         t.Entry(262, 3, 1, 2);
       },
       "M13.TIF is no Gray Scale Image."},
      {"three samples of 8 bits",
       [](TiffWriter& t) {
         // Three samples a pixel, given as a SHORT array of three 8s appended elsewhere.
         t.Entry(258, 3, 3, t.Append(t.Shorts({8, 8, 8})));
       },
       "M13.TIF is no Gray Scale Image."},
      {"JPEG",
       [](TiffWriter& t) {
         t.Entry(258, 3, 1, 8);
         // Tag 259 set to 7, the table's JPEG case, is refused as compressed.
         t.Entry(259, 3, 1, 7);
       },
       "Sorry, I can not handle compressed TIFF Files."},
      {"more rows than strips",
       [](TiffWriter& t) {
         t.Entry(258, 3, 1, 8);
         // One row a strip for 2 rows needs two offsets, but base writes only one.
         t.Entry(278, 3, 1, 1);
       },
       "M13.TIF is no valid TIFF Image."},
      {"width 16385", [](TiffWriter& t) { t.Entry(256, 4, 1, 16385); },
       "Image M13.TIF is too large."},
      {"height 16385", [](TiffWriter& t) { t.Entry(257, 3, 1, 16385); },
       "Image M13.TIF is too large."},
  };
  // Every case is little-endian; errors are cleared so that FirstError is this case's message.
  for (const auto& c : cases) {
    TiffWriter tiff(false);
    c.entries(tiff);
    base(tiff);
    shell.errors.clear();
    LoadBytes(tiff.Finish());
    EXPECT_FALSE(image.Valid) << c.what;
    EXPECT_EQ(FirstError(), c.error) << c.what;
  }

  // Four malformed headers, of eight or four bytes, each of which must give the invalid-image
  // message.
  for (const std::string& bytes :
       {std::string("XX\x2A\0\x08\0\0\0", 8), std::string("II\x2B\0\x08\0\0\0", 8),
        std::string("II*\0", 4), std::string("MM\0\x2A\0\0\x10\0", 8)}) {
    shell.errors.clear();
    LoadBytes(bytes);
    EXPECT_EQ(FirstError(), "M13.TIF is no valid TIFF Image.");
  }
}

TEST_P(TiffReader, StripsPastTheEndAreBlackAndTheRowsMissingAreTold) {
  // Three strips of one row; the last one said to lie far beyond the end of the file.
  TiffWriter tiff(true);
  // Two one-row strips of 2 pixels at real offsets; the third offset, 1000000, lies beyond the end
  // of the file.
  const std::uint32_t first = tiff.Append(tiff.Samples({1, 2}, 8));
  const std::uint32_t second = tiff.Append(tiff.Samples({3, 4}, 8));
  tiff.Entry(256, 3, 1, 2);
  tiff.Entry(257, 3, 1, 3);
  tiff.Entry(258, 3, 1, 8);
  tiff.Entry(278, 3, 1, 1);
  tiff.Entry(273, 4, 3, tiff.Append(tiff.Longs({first, second, 1000000})));
  LoadBytes(tiff.Finish());
  ASSERT_TRUE(image.Valid) << FirstError();
  // The third row reads as zeros and is the one missing row counted in the warning.
  EXPECT_EQ(PixelsOf(image), (Pixels{1, 2, 3, 4, 0, 0}));
  EXPECT_EQ(shell.warnings,
            std::vector<std::string>{"Image M13.TIF ends early: 1 of 3 rows are missing."});

  // Pixels after the directory that stop in the second row.
  shell.warnings.clear();
  TiffWriter contiguous(false);
  contiguous.Entry(256, 3, 1, 2);
  contiguous.Entry(257, 3, 1, 3);
  contiguous.Entry(258, 3, 1, 16);
  // Only three 16-bit samples follow: row 1 is whole, and row 2 has one of its two.
  LoadBytes(contiguous.Finish() + contiguous.Samples({5, 6, 7}, 16));
  ASSERT_TRUE(image.Valid) << FirstError();
  // The half row keeps its 7 and is padded with 0, yet the warning counts it with row 3 as
  // missing: 2 of 3.
  EXPECT_EQ(PixelsOf(image), (Pixels{5, 6, 7, 0, 0, 0}));
  EXPECT_EQ(shell.warnings,
            std::vector<std::string>{"Image M13.TIF ends early: 2 of 3 rows are missing."});
}

TEST_P(TiffReader, ScalingUsesTheStandardPercentages) {
  // 100 distinct values: the background is near the first quarter, whatever was asked.
  const std::string bytes = TiffImage(false, 10, 10, 16, Ramp(100, 1000, 10), 10);
  // The 50 and 10 passed at load do not change the outcome. The background matches what DefLo and
  // DefHi give, and only an explicit Scale with 50 and 10 moves it.
  LoadBytes(bytes, 50, 10);
  ASSERT_TRUE(image.Valid);
  const Word background = image.Param.Bkground;
  const Word range = image.Param.Range;
  EXPECT_NEAR(background, 1240, 20);
  Scale(image, DefLo, DefHi, false);
  EXPECT_EQ(image.Param.Bkground, background);
  EXPECT_EQ(image.Param.Range, range);
  Scale(image, 50, 10, false);
  EXPECT_NE(image.Param.Bkground, background);
}

// Instantiates each TEST_P for the source kinds this macro supplies.
QV_ON_BOTH_SOURCES(TiffReader);

}  // namespace
}  // namespace qv

/*
 * Checks the ST-4 reader on frames of 192 x 165 eight-bit pixels followed by a text trailer. The
 * trailer gives the note, a month/day/year date and a time, the exposure in hundredths of a
 * second, and the focal length in inches. Loads go through the CameraImage of the ST-4 camera
 * type, from memory or from disk, and the fixture's recording shell shows messages, errors and
 * progress.
 */
#include <gtest/gtest.h>

#include "camera_fixtures.h"
#include "images/readers/st4_image.h"
#include "reader_test_support.h"

namespace qv {
namespace {

using testing::St4File;

class St4Reader : public testing::ReaderTest,
                  public ::testing::WithParamInterface<testing::SourceKind> {
 protected:
  testing::CameraImage image{ST4CCD};

  void LoadBytes(const std::string& bytes) {
    testing::LoadThrough(GetParam(), image, "FRAME.ST4", bytes, dir);
  }
};

// The pixels are i * 7 wrapped to a byte. With 192 * 165 = 31680 values, the pattern crosses every
// byte value many times.
std::vector<std::uint8_t> BytePattern() {
  std::vector<std::uint8_t> pixels(192 * 165);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
  return pixels;
}

TEST_P(St4Reader, ReadsFrameAndTrailerWithEndOfExposureTime) {
  const auto pixels = BytePattern();
  // 6000 hundredths is 60 s, and 20 inches * 25.4 is 508 mm. The note drops the surrounding
  // spaces.
  const std::string path =
      dir.Write("FRAME.ST4", St4File(pixels, "  TARGET 03/21/98 02:15:40 \r\n6000 20\r\n\x1A"));
  // Scaling with lo = 10 and hi = 1 splits progress so that reading fills the first half.
  image.LoadAndScale(path, 10, 1);

  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(image.Path, path);
  EXPECT_EQ(image.Param.Note, "TARGET 03/21/98 02:15:40");
  // The time in the comment is the end of a 60 s exposure: its middle is 30 s earlier.
  EXPECT_EQ(image.Param.Date, (ImageDateTime{1998, 3, 21, 2, 15, 10}));
  EXPECT_FLOAT_EQ(image.Param.ExpTime, 60.0f);
  EXPECT_FLOAT_EQ(image.Param.SingleExp, 60.0f);
  EXPECT_FLOAT_EQ(image.Param.FocLen, 508.0f);
  EXPECT_EQ(image.Param.cols, 192);
  EXPECT_EQ(image.Param.rows, 165);
  EXPECT_FLOAT_EQ(image.Param.PixelWide, 0.0138f);
  EXPECT_FLOAT_EQ(image.Param.PixelHigh, 0.016f);
  EXPECT_EQ(image.Param.Bits, 8);
  EXPECT_EQ(image.Binning, 1);
  // The 8-bit pixels come back widened to Word with their values unchanged.
  const std::vector<Word> expected(pixels.begin(), pixels.end());
  EXPECT_EQ(PixelsOf(image), expected);
  ASSERT_FALSE(shell.messages.empty());
  EXPECT_EQ(shell.messages.front(), "Loading ST-4 Image...");
  EXPECT_FLOAT_EQ(shell.fractions[164], 0.5f);  // reading is the first half when scaling follows
  EXPECT_FALSE(shell.progressOpen);
}

TEST_P(St4Reader, TrailerWithoutDateTimeOrNumbers) {
  // No date: today; no time: midnight; numbers missing at the end read as 0.
  LoadBytes(St4File({}, "just a comment"));
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(image.Param.Date, today);
  EXPECT_EQ(image.Param.ExpTime, 0.0f);
  EXPECT_EQ(image.Param.FocLen, 0.0f);
  EXPECT_EQ(image.Param.Note, "just a comment");

  // The numbers may stand on the comment's line end or on lines of their own.
  LoadBytes(St4File({}, "M 42\n\n  1000\n\n  30.5"));
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(image.Param.Note, "M 42");
  EXPECT_FLOAT_EQ(image.Param.ExpTime, 10.0f);
  EXPECT_FLOAT_EQ(image.Param.FocLen, 774.7f);
}

TEST_P(St4Reader, RefusesWhatIsNoSt4Frame) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"exposure not a number", St4File({}, "comment\r\n60s 20\r\n")},
      {"focal length not a number", St4File({}, "comment\r\n6000 x\r\n")},
      {"file ends inside the pixels", std::string(1000, '\x10')},
  };
  for (const auto& c : cases) {
    shell.errors.clear();
    LoadBytes(c.bytes);
    EXPECT_FALSE(image.Valid) << c.what;
    EXPECT_EQ(FirstError(), "FRAME.ST4 is no valid ST-4 Image.") << c.what;
  }
}

TEST_P(St4Reader, MissingFileCannotBeOpened) {
  // A missing file fails in Load, before any source exists, with the full path in the error.
  image.Load(dir.path() + "NONE.ST4");
  EXPECT_FALSE(image.Valid);
  EXPECT_EQ(FirstError(), "Cannot open " + dir.path() + "NONE.ST4.");
}

QV_ON_BOTH_SOURCES(St4Reader);

}  // namespace
}  // namespace qv

#include <gtest/gtest.h>

#include "camera_fixtures.h"
#include "images/readers/sbig_image.h"
#include "images/readers/sbig_rows.h"
#include "reader_test_support.h"

namespace qv {
namespace {

using testing::Pixels;
using testing::Ramp;
using testing::SbigCompressedRow;
using testing::SbigFile;
using testing::SbigHeader;

class SbigReader : public testing::ReaderTest,
                   public ::testing::WithParamInterface<testing::SourceKind> {
 protected:
  testing::CameraImage image{SBIGCCD};

  void LoadBytes(const std::string& bytes, float lo = -1, float hi = -1) {
    testing::LoadThrough(GetParam(), image, "M51.ST7", bytes, dir, lo, hi);
  }
  // A 4 x 3 frame with the typical header and `extra` lines.
  void LoadSmall(std::vector<std::string> extra, bool compressed = false) {
    LoadBytes(
        SbigFile(SbigHeader(4, 3, compressed, std::move(extra)), Ramp(12, 100, 3), 4, compressed));
  }
};

TEST_P(SbigReader, PlainImageWithItsHeader) {
  const Pixels pixels = Ramp(5 * 3, 65530, 1);  // runs through 65535 to 0
  const std::string path = dir.Write(
      "M51.ST7", SbigFile(SbigHeader(5, 3, false,
                                     {"Date = 12/31/99", "Time = 23:59:58", "Exposure = 1000",
                                      "Each_exposure = 500", "Observer = John Smith ",
                                      "Note =   galaxy  ", "Comment = ignored line"}),
                          pixels, 5, false));
  image.Load(path);

  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(PixelsOf(image), pixels);
  EXPECT_EQ(image.Path, path);
  EXPECT_EQ(image.Param.cols, 5);
  EXPECT_EQ(image.Param.rows, 3);
  // The later Exposure line holds: 10 s from 23:59:58 on the last day of 1999.
  EXPECT_EQ(image.Param.Date, (ImageDateTime{2000, 1, 1, 0, 0, 3}));
  EXPECT_FLOAT_EQ(image.Param.ExpTime, 10.0f);
  EXPECT_FLOAT_EQ(image.Param.SingleExp, 5.0f);
  EXPECT_FLOAT_EQ(image.Param.FocLen, 508.0f);
  EXPECT_EQ(image.Param.Bkground, 120);
  EXPECT_EQ(image.Param.Range, 800);
  EXPECT_FLOAT_EQ(image.Param.PixelWide, 0.009f);
  EXPECT_FLOAT_EQ(image.Param.PixelHigh, 0.009f);
  EXPECT_EQ(image.Param.Observer, "John Smith ");
  EXPECT_EQ(image.Param.Note, "galaxy");
  EXPECT_EQ(image.Param.Bits, 16);
  EXPECT_TRUE(image.Param.Filters.Empty());
  ASSERT_FALSE(shell.messages.empty());
  EXPECT_EQ(shell.messages.front(), "ST-7 Image...");
  EXPECT_TRUE(ui.questions.empty());
}

TEST_P(SbigReader, CompressedRowsAsTheCompressorStoresThem) {
  // Deltas that all fit in a byte: 2 bytes for the first pixel and one for each other.
  const Pixels gentle = Ramp(192, 1000, 3);
  EXPECT_EQ(SbigCompressedRow(gentle).size(), 2u + 2 + 191);
  // Every delta needs the escape: longer than the plain row, which is stored instead.
  Pixels steep(192);
  for (std::size_t x = 0; x < steep.size(); ++x) steep[x] = x % 2 ? 40000 : 100;
  const std::string plain = SbigCompressedRow(steep);
  ASSERT_EQ(plain.size(), 2u + 384);
  EXPECT_EQ(plain.substr(0, 2), std::string("\x80\x01", 2));  // L = 384
  // Some deltas in a byte, some escaped, and steps of -128 and +127 at the edges.
  Pixels mixed = Ramp(192, 30000, 127);
  mixed[50] = 5;
  mixed[51] = 65535;
  mixed[100] = static_cast<std::uint16_t>(mixed[99] - 128);

  Pixels all = gentle;
  all.insert(all.end(), steep.begin(), steep.end());
  all.insert(all.end(), mixed.begin(), mixed.end());
  LoadBytes(SbigFile(SbigHeader(192, 3, true), all, 192, true));
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(PixelsOf(image), all);
}

TEST_P(SbigReader, CompressedStepsWrapAndShortRowsStop) {
  // First pixel 65535, then +1 (wraps to 0), then -1 (back to 65535), then an escape.
  const unsigned char row[] = {0xFF, 0xFF, 0x01, 0xFF, 0x80, 0x34, 0x12};
  Word pixels[5] = {7, 7, 7, 7, 7};
  DecodeSbigRow(row, sizeof row, pixels, 5);
  EXPECT_EQ(std::vector<Word>(pixels, pixels + 5), (std::vector<Word>{65535, 0, 65535, 0x1234, 7}));
  // An escape without its two bytes ends the row.
  Word cut[3] = {7, 7, 7};
  DecodeSbigRow(row, 5, cut, 3);
  EXPECT_EQ(std::vector<Word>(cut, cut + 3), (std::vector<Word>{65535, 0, 65535}));
}

TEST_P(SbigReader, CompressedRowLongerThanAnyRowIsRefused) {
  std::string file = SbigFile(SbigHeader(4, 2, true), {}, 4, true);
  // L one byte beyond the longest row of the largest frame.
  const std::uint32_t length = 2 * kLargestFrameSide + 1;
  file += static_cast<char>(length & 0xFF);
  file += static_cast<char>(length >> 8);
  file += std::string(length, '\x01');
  LoadBytes(file);
  EXPECT_FALSE(image.Valid);
  EXPECT_EQ(FirstError(), "M51.ST7 is no valid SBIG Image.");
}

TEST_P(SbigReader, FileEndingEarlyKeepsWhatWasRead) {
  for (bool compressed : {false, true}) {
    std::string file = SbigFile(SbigHeader(4, 3, compressed), Ramp(12, 500, 1), 4, compressed);
    // Cut in the second row, after its third pixel (a compressed row takes 2 + 2 + 3 bytes).
    file.resize(file.size() - (compressed ? 8 : 10));
    LoadBytes(file);
    ASSERT_TRUE(image.Valid) << FirstError();
    EXPECT_EQ(image.GetPixel(4, 1), 503);
    EXPECT_EQ(image.GetPixel(3, 2), 506);
    EXPECT_EQ(image.GetPixel(4, 2), 0);
    EXPECT_EQ(image.GetPixel(1, 3), 0);
  }
}

TEST_P(SbigReader, VersionQuestions) {
  const std::string fileQuestion = " M51.ST7 is not a File-Version 2 or 3 File.\rOK to proceed ?";
  const std::string dataQuestion = " M51.ST7 is not a Data-Version 1 File.\rOK to proceed ?";

  ui.yesNoAnswers = {false};
  LoadSmall({"File_version = 4"});
  EXPECT_FALSE(image.Valid);
  EXPECT_TRUE(shell.errors.empty());  // No ends the load silently
  EXPECT_EQ(ui.questions, std::vector<std::string>{fileQuestion});

  ui.questions.clear();
  ui.yesNoAnswers = {true, true};
  LoadSmall({"File_version = 0", "Data_version = 2"});
  EXPECT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(ui.questions, (std::vector<std::string>{fileQuestion, dataQuestion}));

  // While blinking the file is loaded without asking.
  ui.questions.clear();
  ui.graphics = true;
  LoadSmall({"File_version = 4"});
  EXPECT_TRUE(image.Valid);
  EXPECT_TRUE(ui.questions.empty());
}

TEST_P(SbigReader, ColourFilesAreRefused) {
  for (const char* line : {"File_version = 5", "Data_version = 3"}) {
    shell.errors.clear();
    LoadSmall({line});
    EXPECT_FALSE(image.Valid) << line;
    EXPECT_EQ(FirstError(), "Sorry, I can handle single color images only.") << line;
  }
}

TEST_P(SbigReader, DatesAndTimes) {
  const struct {
    std::vector<std::string> lines;
    ImageDateTime date;
  } cases[] = {
      // Exposure 6000: 30 s to the middle.
      {{"Date = 12/31/99", "Time = 10:00:00"}, {1999, 12, 31, 10, 0, 30}},
      {{"Date = 01/01/05", "Time = 10:00:00"}, {2005, 1, 1, 10, 0, 30}},
      {{"Date = 01/01/70", "Time = 10:00:00"}, {2070, 1, 1, 10, 0, 30}},
      {{"Date = 01/01/71", "Time = 10:00:00"}, {1971, 1, 1, 10, 0, 30}},
      // Without a time: midnight, no correction; without a date: today.
      {{"Date = 12/31/99"}, {1999, 12, 31, 0, 0, 0}},
      {{"Time = 10:00:00"}, {2007, 8, 9, 10, 0, 30}},
      {{}, {2007, 8, 9, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    LoadSmall(c.lines);
    ASSERT_TRUE(image.Valid) << FirstError();
    EXPECT_EQ(image.Param.Date, c.date) << (c.lines.empty() ? "" : c.lines[0]);
  }
}

TEST_P(SbigReader, HeaderFaults) {
  const struct {
    std::vector<std::string> lines;
    std::string error;
  } cases[] = {
      {SbigHeader(kLargestFrameSide + 1, 3, false), "Image M51.ST7 is too large."},
      {SbigHeader(4, kLargestFrameSide + 1, false), "Image M51.ST7 is too large."},
      {{"ST-7 Picture", "Height = 3", "Width = 4", "End"}, "M51.ST7 is no valid SBIG Image."},
      {{"ST-7 Image", "Height = 3", "Width = 4"}, "M51.ST7 is no valid SBIG Image."},  // no End
      {{"ST-7 Image", "Height = 3", "End"}, "M51.ST7 is no valid SBIG Image."},        // no Width
      {SbigHeader(4, 3, false, {"Exposure = ten"}), "M51.ST7 is no valid SBIG Image."},
      {SbigHeader(4, 3, false, {"Background = -1"}), "M51.ST7 is no valid SBIG Image."},
      {SbigHeader(4, 3, false, {"Date = 12/31"}), "M51.ST7 is no valid SBIG Image."},
      {SbigHeader(4, 3, false, {"Time = 25:00:00"}), "M51.ST7 is no valid SBIG Image."},
  };
  for (const auto& c : cases) {
    shell.errors.clear();
    LoadBytes(SbigFile(c.lines, {}, 4, false));
    EXPECT_FALSE(image.Valid) << c.lines.back();
    EXPECT_EQ(FirstError(), c.error) << c.lines.back();
  }
}

TEST_P(SbigReader, FirstLineAndHistory) {
  LoadBytes(SbigFile({"Camera XY Image", "Height = 1", "Width = 2", "History = Dark G Flat", "End"},
                     {1, 2}, 2, false));
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_TRUE(image.Param.Filters.Contains(FSmooth));
  EXPECT_EQ(shell.messages.front(), "Loading SBIG Image...");
  // Without Each_exposure one sub-exposure is the whole exposure.
  EXPECT_EQ(image.Param.SingleExp, image.Param.ExpTime);
  // Lines may end CR LF as well.
  std::string crlf = "ST-8 Image\r\nHeight = 1\r\nWidth = 2\r\nEnd\r\n";
  crlf.resize(2048, '\0');
  crlf += std::string("\x05\x00\x06\x00", 4);
  LoadBytes(crlf);
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(PixelsOf(image), (std::vector<Word>{5, 6}));
  EXPECT_EQ(shell.messages.back(), "ST-8 Image...");
}

QV_ON_BOTH_SOURCES(SbigReader);

}  // namespace
}  // namespace qv

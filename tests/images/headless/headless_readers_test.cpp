// The readers on their own, in a program that never installs a screen or an image user
// interface (TheScreen() would abort it): frames, warnings, refusals and questions come back
// as values, as a reducer without a window needs them.
#include <gtest/gtest.h>

#include "camera_fixtures.h"
#include "images/image_ui.h"
#include "images/readers/byte_source.h"
#include "images/readers/file_reader.h"
#include "images/readers/fits_fixtures.h"
#include "images/readers/fits_image.h"
#include "images/readers/sbig_image.h"
#include "images/readers/tiff_image.h"
#include "platform/host/clock.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using testing::Card;
using testing::FitsBytes;

// The pixels of a frame that was read, row after row.
std::vector<Word> PixelsOf(const FrameRead& frame) {
  // Row(y) takes a 1-based row number and returns that row with 0-based columns.
  std::vector<Word> values;
  for (int y = 1; y <= frame.param.rows; ++y)
    for (int x = 1; x <= frame.param.cols; ++x) values.push_back(frame.Row(y)[x - 1]);
  return values;
}

// Counts the rows reported, the way a caller may show its own progress.
class CountingProgress final : public ReadProgress {
 public:
  // Only the latest message is kept, and the second argument is ignored.
  void RowsBegin(const std::string& text, bool) override { message = text; }
  // Counts every RowDone call, whatever row it names.
  void RowDone(int, int) override { ++rows; }
  std::string message;
  int rows = 0;
};

class HeadlessReaders : public ::testing::Test {
 protected:
  // "Today" is 9 August 2007 for a file that gives no date.
  HeadlessReaders() { Clock::Fix({2007, 8, 9, 0, 10, 11, 12, 0}); }
  ~HeadlessReaders() override {
    // Nothing was installed, and nothing asked the silent interface anything.
    EXPECT_EQ(&CurrentImageUi(), &SilentImageUi());
    // Restores the real clock so that later tests do not see the fixed one.
    Clock::UseSystemClock();
  }

  FrameRead Read(SourceReader read, const std::string& name, const std::string& bytes,
                 const ReadChoices& choices = {}) {
    // The bytes are read from memory through the given reader with the fixture's defaults, so no
    // file is involved.
    MemoryByteSource source(bytes);
    return read(name, source, defaults, choices);
  }

  // The second and third values are what a frame gets for PixelHigh and FocLen when the file gives
  // none, as the FITS and TIFF tests check.
  const ReaderDefaults defaults{0.009f, 0.012f, 500.0f, false};
};

TEST_F(HeadlessReaders, AFitsFrameWithItsParametersFactsAndMissingRows) {
  const std::vector<std::string> cards = {
      Card("SIMPLE", "T"),  Card("BITPIX", "16"), Card("NAXIS", "2"),
      Card("NAXIS1", "2"),  Card("NAXIS2", "3"),  Card("DATE-OBS", "'2011-04-13T03:45:12'"),
      Card("EXPTIME", "60"), Card("RA", "187.5"), Card("DEC", "12.25"), testing::EndCard()};
  // Three whole values of six: the second row ends after its first pixel.
  CountingProgress progress;
  ReadChoices choices;
  choices.progress = &progress;
  // Rows 2 to 3 are filled with zeros and reported together as one RowsMissing warning rather than
  // as a failure.
  const FrameRead frame =
      Read(ReadFITS, "M87.FIT", FitsBytes(cards, testing::BigEndian16({11, 12, 13})), choices);
  ASSERT_TRUE(frame.HasFrame());
  EXPECT_EQ(PixelsOf(frame), (std::vector<Word>{11, 12, 13, 0, 0, 0}));
  EXPECT_EQ(frame.warnings,
            (std::vector<FrameWarning>{{FrameWarning::RowsMissing, 2, 3}}));
  EXPECT_EQ(frame.path, "M87.FIT");
  // DATE-OBS plus half of EXPTIME 60 s moves the time from 45:12 to 45:42.
  EXPECT_EQ(frame.param.Date, (ImageDateTime{2011, 4, 13, 3, 45, 42}));  // mid-exposure
  EXPECT_FLOAT_EQ(frame.param.PixelHigh, 0.012f);  // from the defaults
  EXPECT_TRUE(frame.facts.timeIsUT);
  // RA is given in degrees and comes back in hours: 187.5 / 15 = 12.5.
  EXPECT_NEAR(frame.facts.pointingRa, 12.5, 1e-9);
  EXPECT_NEAR(frame.facts.pointingDe, 12.25, 1e-9);
  EXPECT_EQ(progress.message, kFITSLoadMessage);
  // Progress counts all three rows, including those filled with zeros.
  EXPECT_EQ(progress.rows, 3);
}

TEST_F(HeadlessReaders, FitsTimesThatAreNotUnderstoodAreNamed) {
  const std::vector<std::string> cards = {
      Card("SIMPLE", "T"),        Card("BITPIX", "16"),      Card("NAXIS", "2"),
      Card("NAXIS1", "1"),        Card("NAXIS2", "1"),       Card("DATE-OBS", "'last night'"),
      Card("TIME-OBS", "'late'"), Card("EXPTIME", "'long'"), Card("OBJECT", "'M 87'"),
      testing::EndCard()};
  const FrameRead frame = Read(ReadFITS, "M87.FIT", FitsBytes(cards, testing::BigEndian16({7})));
  ASSERT_TRUE(frame.HasFrame());
  // Each unreadable keyword is named in the order of the cards, and the frame is still read.
  EXPECT_EQ(frame.warnings,
            (std::vector<FrameWarning>{{FrameWarning::KeywordNotUnderstood, 0, 0, "DATE-OBS"},
                                       {FrameWarning::KeywordNotUnderstood, 0, 0, "TIME-OBS"},
                                       {FrameWarning::KeywordNotUnderstood, 0, 0, "EXPTIME"}}));
  // With no usable date, the fixed clock's day is used with its time of day zeroed.
  EXPECT_EQ(frame.param.Date, (ImageDateTime{2007, 8, 9, 0, 0, 0}));
  // The quotes around OBJECT's value are dropped for the note.
  EXPECT_EQ(frame.param.Note, "M 87");
}

TEST_F(HeadlessReaders, AFitsCubeAsksWhichPlaneAndIsReadWithTheAnswer) {
  const std::vector<std::string> cube = {Card("SIMPLE", "T"), Card("BITPIX", "16"),
                                         Card("NAXIS", "3"),  Card("NAXIS1", "2"),
                                         Card("NAXIS2", "1"),  Card("NAXIS3", "3"),
                                         testing::EndCard()};
  const std::string bytes = FitsBytes(cube, testing::BigEndian16({1, 2, 10, 20, 100, 200}));
  const FrameRead asking = Read(ReadFITS, "CUBE.FIT", bytes);
  // Without a chosen plane, a three-dimensional file is not read: the result carries only the
  // question and no pixels.
  ASSERT_TRUE(asking.question.has_value());
  EXPECT_EQ(asking.question->kind, ReaderQuestion::WhichPlane);
  EXPECT_EQ(asking.question->planes, 3);
  EXPECT_TRUE(asking.pixels.empty());

  ReadChoices choices;
  // Planes count from 0, so 2 picks the third plane, 100 and 200.
  choices.plane = 2;
  const FrameRead frame = Read(ReadFITS, "CUBE.FIT", bytes, choices);
  ASSERT_TRUE(frame.HasFrame());
  EXPECT_EQ(PixelsOf(frame), (std::vector<Word>{100, 200}));
}

TEST_F(HeadlessReaders, AnSbigFrameAndItsDoubtAsAQuestion) {
  const testing::Pixels pixels = {100, 200, 300, 400, 500, 600};
  const std::string file = testing::SbigFile(testing::SbigHeader(3, 2, true), pixels, 3, true);
  const FrameRead frame = Read(ReadSBIG, "M42.ST7", file);
  ASSERT_TRUE(frame.HasFrame());
  EXPECT_EQ(PixelsOf(frame), (std::vector<Word>{100, 200, 300, 400, 500, 600}));
  EXPECT_TRUE(frame.warnings.empty());
  EXPECT_FLOAT_EQ(frame.param.ExpTime, 60.0f);
  EXPECT_EQ(frame.param.Bkground, 120);
  EXPECT_EQ(frame.param.Date, (ImageDateTime{2007, 8, 9, 0, 0, 0}));  // no date: today's

  // A file of another version is read once the doubt was accepted.
  const std::string odd = testing::SbigFile(
      testing::SbigHeader(3, 2, false, {"File_version = 9"}), pixels, 3, false);
  const FrameRead asking = Read(ReadSBIG, "ODD.ST7", odd);
  ASSERT_TRUE(asking.question.has_value());
  EXPECT_EQ(asking.question->kind, ReaderQuestion::Proceed);
  EXPECT_EQ(asking.question->text, " ODD.ST7 is not a File-Version 2 or 3 File.\rOK to proceed ?");
  ReadChoices choices;
  // Handing the question's doubt back as accepted lets the second read go past it.
  choices.accepted = asking.question->doubt;
  const FrameRead frame2 = Read(ReadSBIG, "ODD.ST7", odd, choices);
  ASSERT_TRUE(frame2.HasFrame());
  EXPECT_EQ(PixelsOf(frame2), (std::vector<Word>{100, 200, 300, 400, 500, 600}));
}

TEST_F(HeadlessReaders, ATiffFrameFromDiskWithMissingRowsAndARefusal) {
  testing::TempDir dir;
  const std::string whole = testing::TiffImage(false, 2, 3, 16, {1, 2, 3, 4, 5, 6}, 3);
  const std::string path = dir.Write("M13.TIF", whole);
  // ReadFile takes a path instead of bytes; an unreadable path comes back as an OpenErr refusal,
  // as the last case shows.
  const FrameRead frame = ReadFile(ReadTIFF, path, defaults, {});
  ASSERT_TRUE(frame.HasFrame());
  EXPECT_EQ(PixelsOf(frame), (std::vector<Word>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(frame.warnings.empty());
  EXPECT_FLOAT_EQ(frame.param.FocLen, 500.0f);  // TIFF carries no optics

  // The pixels after the directory, stopping in the second row.
  testing::TiffWriter contiguous(false);
  // Tags 256, 257 and 258 are the TIFF image width, image length and bits per sample: 2 columns, 3
  // rows, 16 bits.
  contiguous.Entry(256, 3, 1, 2);
  contiguous.Entry(257, 3, 1, 3);
  contiguous.Entry(258, 3, 1, 16);
  const FrameRead shortFrame =
      Read(ReadTIFF, "M13.TIF", contiguous.Finish() + contiguous.Samples({5, 6, 7}, 16));
  ASSERT_TRUE(shortFrame.HasFrame());
  EXPECT_EQ(PixelsOf(shortFrame), (std::vector<Word>{5, 6, 7, 0, 0, 0}));
  EXPECT_EQ(shortFrame.warnings,
            (std::vector<FrameWarning>{{FrameWarning::RowsMissing, 2, 3}}));

  // Bytes that are not a TIFF come back as a refusal, whose name and error give the message text.
  const FrameRead refused = Read(ReadTIFF, "JUNK.TIF", "not a TIFF file");
  ASSERT_TRUE(refused.refusal.has_value());
  EXPECT_EQ(refused.refusal->why, ReadRefusal::BadFile);
  EXPECT_EQ(refused.refusal->error, NotTIFFErr);
  EXPECT_EQ(ImageErrorText(refused.refusal->name, refused.refusal->error),
            "JUNK.TIF is no valid TIFF Image.");
  EXPECT_TRUE(refused.pixels.empty());

  const FrameRead missing = ReadFile(ReadTIFF, dir.path() + "NONE.TIF", defaults, {});
  ASSERT_TRUE(missing.refusal.has_value());
  EXPECT_EQ(missing.refusal->error, OpenErr);
}

}  // namespace
}  // namespace qv

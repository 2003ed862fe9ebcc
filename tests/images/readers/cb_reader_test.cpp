/*
 * Tests the CB camera reader, which rebuilds a frame from part files that each hold a band of
 * rows, whichever part is named. The frame decides pixel size and loading message: 378 columns in
 * .P1 to .P3 load as CB-245 with 0.017 mm pixels, 252 columns in .PA and .PB with 0.0255 mm, and
 * one .PIX file as CB-211 with 0.0138 mm. Each test writes its parts into the fixture's directory
 * with WritePart and loads through CameraImage, then checks pixels, parameters and the recorded
 * shell.
 */
#include <gtest/gtest.h>

#include "camera_fixtures.h"
#include "images/readers/cb_image.h"
#include "reader_test_support.h"

namespace qv {
namespace {

using testing::CbPart;
using testing::Pixels;
using testing::Ramp;

class CbReader : public testing::ReaderTest {
 protected:
  // Pixel sizes of 0 in the settings: the values checked come from the reader; the 750 mm focal
  // length comes from the settings.
  testing::CameraImage image{CBCCD, 0, 0, 750.0f};

  // Writes rows first..last (1-based) of `frame` (cols wide) as the part file `name`.
  void WritePart(const std::string& name, const Pixels& frame, int cols, int first, int last) {
    // first and last are inclusive and 1-based: rows 81..161 of a 378-column frame copy elements
    // 80 x 378 up to 161 x 378, 81 rows.
    dir.Write(name,
              CbPart(Pixels(frame.begin() + (first - 1) * cols, frame.begin() + last * cols)));
  }
};

TEST_F(CbReader, Cb245FrameFromThreeFiles) {
  const Pixels frame = Ramp(378 * 242, 0, 1);
  WritePart("NIGHT1.P1", frame, 378, 1, 80);
  WritePart("NIGHT1.P2", frame, 378, 81, 161);
  WritePart("NIGHT1.P3", frame, 378, 162, 242);
  // Naming the middle part still loads all three; Path keeps the name given while Note holds
  // NIGHT1.P3.
  image.LoadAndScale(dir.path() + "NIGHT1.P2", 10, 1);

  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(image.Param.cols, 378);
  EXPECT_EQ(image.Param.rows, 242);
  EXPECT_EQ(PixelsOf(image), frame);
  EXPECT_EQ(image.Param.Note, "NIGHT1.P3");
  EXPECT_EQ(image.Path, dir.path() + "NIGHT1.P2");
  EXPECT_FLOAT_EQ(image.Param.PixelWide, 0.017f);
  EXPECT_FLOAT_EQ(image.Param.PixelHigh, 0.0197f);
  EXPECT_FLOAT_EQ(image.Param.FocLen, 750.0f);
  EXPECT_EQ(image.Param.Date, today);
  EXPECT_EQ(image.Param.ExpTime, 0.0f);
  EXPECT_EQ(image.Param.Bits, 16);
  EXPECT_EQ(image.Binning, 1);
  EXPECT_EQ(shell.messages.front(), "Loading CB-245 Image...");
  EXPECT_GT(image.Param.Range, 0);  // scaled
}

TEST_F(CbReader, HalfResolutionFrameFromTwoFilesWhateverTheirCase) {
  const Pixels frame = Ramp(252 * 242, 7, 3);
  WritePart("night1.pa", frame, 252, 1, 125);
  WritePart("night1.pb", frame, 252, 126, 242);
  // Parts written in lower case are found from an upper-case name.
  image.Load(dir.path() + "NIGHT1.PB");
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(image.Param.cols, 252);
  EXPECT_EQ(PixelsOf(image), frame);
  EXPECT_FLOAT_EQ(image.Param.PixelWide, 0.0255f);
  EXPECT_EQ(image.Param.Note, "NIGHT1.PB");
}

TEST_F(CbReader, Cb211FrameInOneFile) {
  const Pixels frame = Ramp(192 * 165, 100, 1);
  WritePart("DARK.PIX", frame, 192, 1, 165);
  image.Load(dir.path() + "DARK.PIX");
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(PixelsOf(image), frame);
  EXPECT_FLOAT_EQ(image.Param.PixelWide, 0.0138f);
  EXPECT_EQ(shell.messages.front(), "Loading CB-211 Image...");
}

// An extension outside the known parts is ignored: no error and no progress window.
TEST_F(CbReader, UnknownExtensionDoesNothing) {
  dir.Write("NIGHT1.P4", CbPart(Ramp(100, 0, 1)));
  image.Load(dir.path() + "NIGHT1.P4");
  EXPECT_FALSE(image.Valid);
  EXPECT_TRUE(shell.errors.empty());
  EXPECT_EQ(shell.progressWindows, 0);
}

TEST_F(CbReader, MissingPartCannotBeOpened) {
  const Pixels frame = Ramp(378 * 242, 0, 1);
  WritePart("NIGHT1.P1", frame, 378, 1, 80);
  WritePart("NIGHT1.P3", frame, 378, 162, 242);
  image.Load(dir.path() + "NIGHT1.P1");
  EXPECT_FALSE(image.Valid);
  // The error names the absent middle part, and the progress window is closed again.
  EXPECT_EQ(FirstError(), "Cannot open " + dir.path() + "NIGHT1.P2.");
  EXPECT_FALSE(shell.progressOpen);
}

// Part A holds 10 of its 125 rows: rows 11..125 stay 0, while part B still fills rows 126 onward.
TEST_F(CbReader, ShortPartLeavesItsOtherRowsBlack) {
  const Pixels frame = Ramp(252 * 242, 1, 0);  // all 1
  WritePart("SHORT.PA", frame, 252, 1, 10);    // 115 rows missing
  WritePart("SHORT.PB", frame, 252, 126, 242);
  image.Load(dir.path() + "SHORT.PA");
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(image.GetPixel(1, 10), 1);
  EXPECT_EQ(image.GetPixel(1, 11), 0);
  EXPECT_EQ(image.GetPixel(1, 126), 1);
}

}  // namespace
}  // namespace qv

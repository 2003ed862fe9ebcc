/*
 * Checks the HiSys reader by building files from a HiSysHeader and a ramp of pixels, then loading
 * them through the CameraImage of the HiSys camera type from memory and from a disk file. The
 * tests cover the header fields carried into Param, the table of camera names and pixel sizes, the
 * yes/no questions asked for an unexpected signature or version, the errors that refuse a file,
 * and the beep after scaling. The shell and scripted UI record messages, errors, questions and
 * beeps across loads, so a test clears them before any load it must judge alone.
 */
#include <gtest/gtest.h>

#include "camera_fixtures.h"
#include "images/readers/hisys_image.h"
#include "reader_test_support.h"

namespace qv {
namespace {

using testing::HiSysFile;
using testing::HiSysHeader;
using testing::Ramp;

// Each TEST_P runs once per SourceKind, and GetParam picks memory or disk in LoadHeader.
class HiSysReader : public testing::ReaderTest,
                    public ::testing::WithParamInterface<testing::SourceKind> {
 protected:
  // Pixel sizes of 0 leave those to the reader, and the expected values change with the camera
  // type. The 1200 mm focal length is what the loaded frames report.
  testing::CameraImage image{HISYSCCD, 0, 0, 1200.0f};

  // The file holds cols * rows pixels, so the header always matches its data. Passing lo = hi = -1
  // loads without scaling.
  void LoadHeader(const HiSysHeader& header, float lo = -1, float hi = -1) {
    // The pixel count is computed in std::size_t before the ramp is built.
    const std::string bytes =
        HiSysFile(header, Ramp(std::size_t{header.cols} * header.rows, 300, 11));
    testing::LoadThrough(GetParam(), image, "M42.PIC", bytes, dir, lo, hi);
  }
};

TEST_P(HiSysReader, ReadsBottomRowFirstWithItsHeader) {
  HiSysHeader header;
  header.binX = 2;
  header.binY = 2;
  // The reader must join two 16-bit words: 1 * 65536 + 54464 = 120000 ms, which is the 120 s
  // checked below.
  header.exposureMs = 120000;  // low word 54464, high word 1
  const auto pixels = Ramp(4 * 3, 300, 11);
  // This test loads from a real path through Load, not through a source, so Path can be compared.
  const std::string path = dir.Write("M42.PIC", HiSysFile(header, pixels));
  image.Load(path);

  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(PixelsOf(image), pixels);
  EXPECT_EQ(image.Path, path);
  EXPECT_FLOAT_EQ(image.Param.PixelWide, 0.018f);
  EXPECT_FLOAT_EQ(image.Param.PixelHigh, 0.018f);
  EXPECT_FLOAT_EQ(image.Param.ExpTime, 120.0f);
  EXPECT_FLOAT_EQ(image.Param.SingleExp, 120.0f);
  EXPECT_EQ(image.Param.Bkground, 200);
  EXPECT_EQ(image.Param.Range, 1000);
  // This is the focal length given to the fixture's image.
  EXPECT_FLOAT_EQ(image.Param.FocLen, 1200.0f);
  // 21/03/98 is day first; 02:15:40 ends the 120 s exposure.
  EXPECT_EQ(image.Param.Date, (ImageDateTime{1998, 3, 21, 2, 14, 40}));
  EXPECT_EQ(image.Param.Note, "COMET HALE-BOPP");
  EXPECT_EQ(image.Param.Observer, "");
  // Camera type comes from the default header here, and its name, 22, appears in the message.
  EXPECT_EQ(shell.messages.front(), "Loading HiSys 22 Image...");
  // Load passes -1, -1, so LoadFrame does not scale.
  EXPECT_TRUE(ui.beeps.empty());  // no scaling, no beep
}

// Camera codes 1, 3, 4 and 5 map to the names 11, 24, 33 and 44 and their pixel sizes. The date
// can also be written year first.
TEST_P(HiSysReader, CameraTypesAndDates) {
  const struct {
    std::uint16_t camera;
    const char* name;
    float wide, high;
  } cameras[] = {{1, "11", 0.028f, 0.03f},
                 {3, "24", 0.009f, 0.009f},
                 {4, "33", 0.019f, 0.019f},
                 {5, "44", 0.009f, 0.009f}};
  for (const auto& c : cameras) {
    HiSysHeader header;
    header.camera = c.camera;
    header.date = "1998-03-21";
    // An unreadable time gives midnight, as the expected 0, 0, 0 shows.
    header.time = "no time";
    // Only this load's message should be at the front.
    shell.messages.clear();
    LoadHeader(header);
    ASSERT_TRUE(image.Valid) << FirstError();
    EXPECT_EQ(shell.messages.front(), std::string("Loading HiSys ") + c.name + " Image...");
    EXPECT_FLOAT_EQ(image.Param.PixelWide, c.wide);
    EXPECT_FLOAT_EQ(image.Param.PixelHigh, c.high);
    EXPECT_EQ(image.Param.Date, (ImageDateTime{1998, 3, 21, 0, 0, 0}));
  }
  // Ten NUL bytes give no date. The day then comes from the fixed clock (9 August 2007), but the
  // time of day, 02:15:10, is not the clock's.
  HiSysHeader undated;
  undated.date = std::string(10, '\0');
  LoadHeader(undated);
  EXPECT_EQ(image.Param.Date, (ImageDateTime{2007, 8, 9, 2, 15, 10}));
}

TEST_P(HiSysReader, SignatureAndVersionQuestions) {
  HiSysHeader header;
  // The questions ask for signature FCh and version 31h, so 0xFD and 0x30 trigger both.
  header.signature = 0xFD;
  header.version = 0x30;
  // Yes to the signature question, then no to the version question: the load ends with no error
  // shown.
  ui.yesNoAnswers = {true, false};
  LoadHeader(header);
  EXPECT_FALSE(image.Valid);
  EXPECT_TRUE(shell.errors.empty());
  EXPECT_EQ(ui.questions,
            (std::vector<std::string>{" M42.PIC is not a Signature FCh File.\rOK to proceed ?",
                                      " M42.PIC is not a Version 31h File.\rOK to proceed ?"}));

  // Asked on the graphics screen as well, which stays shown.
  ui.questions.clear();
  ui.graphics = true;
  ui.yesNoAnswers = {true, true};
  LoadHeader(header);
  EXPECT_TRUE(image.Valid) << FirstError();
  // The first two entries come from the earlier load, because questionsInGraphics is not cleared.
  // The last two were asked in graphics.
  EXPECT_EQ(ui.questionsInGraphics, (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(ui.graphicsLeft, 0);
  EXPECT_EQ(shell.progressWindows, 0);
}

TEST_P(HiSysReader, RefusesOtherImages) {
  const struct {
    void (*change)(HiSysHeader&);
    const char* error;
  } cases[] = {
      {[](HiSysHeader& h) { h.bits = 8; }, "Sorry, I can handle HiSys 16 bit integer images only."},
      {[](HiSysHeader& h) { h.dataType = 4; },
       "Sorry, I can handle HiSys 16 bit integer images only."},
      {[](HiSysHeader& h) { h.rows = 0; }, "Sorry, I can handle HiSys 16 bit integer images only."},
      {[](HiSysHeader& h) { h.camera = 6; }, "Unknown HiSys Camera Type."},
      {[](HiSysHeader& h) { h.camera = 0; }, "Unknown HiSys Camera Type."},
      {[](HiSysHeader& h) { h.colours = 3; }, "Sorry, I can handle single color images only."},
  };
  // Each case changes one field of a default header. Bits, data type and a zero row count all give
  // the same 16-bit message.
  for (const auto& c : cases) {
    HiSysHeader header;
    c.change(header);
    shell.errors.clear();
    LoadHeader(header);
    EXPECT_FALSE(image.Valid) << c.error;
    EXPECT_EQ(FirstError(), c.error);
  }

  // Too large: the header alone tells.
  std::string big = HiSysFile(HiSysHeader{}, Ramp(12, 0, 1));
  // Writes kLargestFrameSide + 1 into the little-endian 16-bit field at offset 68. The file holds
  // only 12 pixels, so the size is refused from the header alone.
  big[68] = static_cast<char>((kLargestFrameSide + 1) & 0xFF);
  big[69] = static_cast<char>((kLargestFrameSide + 1) >> 8);
  MemoryByteSource source(big);
  shell.errors.clear();
  image.LoadFromSource("M42.PIC", source, -1, -1);
  EXPECT_EQ(FirstError(), "Image M42.PIC is too large.");

  // A file shorter than its header.
  const std::string twoBytes("\xFC\x31", 2);
  MemoryByteSource tiny(twoBytes);
  shell.errors.clear();
  image.LoadFromSource("M42.PIC", tiny, -1, -1);
  EXPECT_EQ(FirstError(), "Sorry, I can handle HiSys 16 bit integer images only.");
}

TEST_P(HiSysReader, ScalingEndsWithABeep) {
  // lo = 10 and hi = 1 make LoadFrame scale, which records a single beep of (1000, 200).
  LoadHeader(HiSysHeader{}, 10, 1);
  ASSERT_TRUE(image.Valid) << FirstError();
  EXPECT_EQ(ui.beeps, (std::vector<std::pair<int, int>>{{1000, 200}}));
}

QV_ON_BOTH_SOURCES(HiSysReader);

}  // namespace
}  // namespace qv

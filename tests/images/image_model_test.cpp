/*
 * Tests the image model: the default state of an ImageType, pixel reads that check their bounds,
 * the binning and chart scale chosen for a screen extent, NewCCD creating the image and file mask
 * of the configured camera type, and the texts of the image errors. TestImage gives a small frame
 * whose pixels are set and read by 1-based column and row. Tests that show dialogs or messages
 * first create a ScriptedImageUi and a RecordingShell, then compare what those recorded: errors,
 * questions asked and graphics left.
 */
#include <gtest/gtest.h>

#include "images/camera_images.h"
#include "images/display/frame_loading.h"
#include "images/display/image_display.h"
#include "images/image_errors.h"
#include "core/memory_budget.h"
#include "scripted_ui.h"
#include "support/recording_shell.h"
#include "support/temp_dir.h"
#include "test_image.h"

namespace qv {
namespace {

using testing::RecordingShell;
using testing::ScriptedImageUi;

using testing::TestImage;

TEST(ImageType, InitialState) {
  const ImageType image;
  EXPECT_FALSE(image.Valid);
  EXPECT_FALSE(image.Negative);
  EXPECT_EQ(image.Binning, 1);
  EXPECT_TRUE(image.Path.empty());
  EXPECT_TRUE(image.TBLPath.empty());
  EXPECT_EQ(image.Param.cols, 0);
  EXPECT_EQ(image.Param.Bits, 16);
  EXPECT_TRUE(image.Param.Filters.Empty());
  EXPECT_EQ(image.Palette[15], (DacColor{60, 60, 60}));
  EXPECT_TRUE(image.PImage.empty());
}

// A 3 x 2 frame with 1-based coordinates: (3, 2) is its last pixel, and a zero index or one past
// either side reads as 0 instead of failing.
TEST(ImageType, GetPixelIsZeroOutsideTheFrame) {
  TestImage image(3, 2);
  image.Set(1, 1, 7);
  image.Set(3, 2, 9);
  EXPECT_EQ(image.GetPixel(1, 1), 7);
  EXPECT_EQ(image.GetPixel(3, 2), 9);
  EXPECT_EQ(image.GetPixel(0, 1), 0);
  EXPECT_EQ(image.GetPixel(4, 1), 0);
  EXPECT_EQ(image.GetPixel(1, 3), 0);
  EXPECT_EQ(image.GetPixel(1, 0), 0);
  image.FreeImageMem();
  EXPECT_EQ(image.GetPixel(1, 1), 0);  // rows released: nothing to read
}

// A path that cannot be opened leaves Valid false; only the absence of an image is checked here.
TEST(ImageType, AFileThatIsNotThereLoadsNothing) {
  InitDataType init;
  init.SetDefaults();
  init.CCD = SBIGCCD;
  PImageType image;
  NewCCD(image, init, false);
  Load(*image, "/nonexistent/IMAGE.ST7");
  EXPECT_FALSE(image->Valid);
}

// The expected factors are the smallest whole binning at which both sides fit the screen's room,
// e.g. 2048 rows in 274 rows of room need 7.47, so 8; in 948 rows, 2.16, so 3.
TEST(ImageType, SetBinningForEachScreenMode) {
  struct Case {
    int cols, rows;
    ScreenExtent screen;
    int binning;
  };
  const Case cases[] = {
      {192, 165, ExtentOfMode(0, false), 1},
      {629, 274, ExtentOfMode(0, false), 1},  // exactly the room of 640 x 350
      {630, 274, ExtentOfMode(0, false), 2},
      {629, 275, ExtentOfMode(0, false), 2},
      {2048, 2048, ExtentOfMode(0, false), 8},  // 274 rows of room down
      {2048, 2048, ExtentOfMode(1, false), 4},  // 789 x 524
      {2048, 2048, ExtentOfMode(2, false), 3},  // 1269 x 948
      {2048, 2048, ExtentOfMode(2, true), 8},   // no SVGA: 640 x 350
      {1269, 948, ExtentOfMode(2, false), 1},
      {0, 0, ExtentOfMode(0, false), 1},
  };
  for (const Case& c : cases) {
    ImageType image;
    image.Param.cols = static_cast<Word>(c.cols);
    image.Param.rows = static_cast<Word>(c.rows);
    // A fresh ImageType per case, so no binning from the case before carries over.
    SetBinning(image, c.screen);
    EXPECT_EQ(image.Binning, c.binning) << c.cols << " x " << c.rows << " on " << c.screen.maxX;
  }
}

TEST(ImageType, ChartScaleOfTheImageField) {
  ImageType image;
  image.Param.cols = 192;
  image.Param.rows = 165;
  EXPECT_NEAR(GetChartScale(image, {639, 349}), 1.33125, 1e-5);  // min(1.33125, 1.5864)
  image.Binning = 2;
  EXPECT_NEAR(GetChartScale(image, {639, 349}), 2.6625, 1e-5);
}

TEST(NewCCD, CreatesTheImageOfTheCameraTypeAndItsMask) {
  InitDataType init;
  init.SetDefaults();
  init.PixelWide = 9;
  init.PixelHigh = 12;
  init.FocLen = 1200;
  init.UpsideDown = true;
  struct Case {
    CCDTypes type;
    const char* mask;
  };
  const Case cases[] = {{ST4CCD, "*.ST4"}, {SBIGCCD, "*.ST?"}, {HISYSCCD, "*.PIC"},
                        {CBCCD, "*.P??"},  {FITSCCD, "*.F*;*.XISF"},  {TIFFCCD, "*.TIF"}};
  PImageType image;
  // The same pointer is reused: NewCCD with false leaves CCDExt as it was, with true it writes the
  // mask of the camera type.
  for (const Case& c : cases) {
    init.CCD = c.type;
    init.CCDExt = "*.OLD";
    NewCCD(image, init, false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(init.CCDExt, "*.OLD");
    NewCCD(image, init, true);
    EXPECT_EQ(init.CCDExt, c.mask);
  }

  // The readers' defaults are the settings' optics (pixel sizes in mm).
  const ReaderDefaults defaults = CameraDefaults(init);
  EXPECT_FLOAT_EQ(defaults.pixelWide, 0.009f);
  EXPECT_FLOAT_EQ(defaults.pixelHigh, 0.012f);
  EXPECT_FLOAT_EQ(defaults.focLen, 1200.0f);
  EXPECT_TRUE(defaults.upsideDown);

  // TIFF, HiSys and CB images take their optics from the settings when they are created.
  init.CCD = TIFFCCD;
  NewCCD(image, init, false);
  EXPECT_FLOAT_EQ(image->Param.PixelWide, 0.009f);
  EXPECT_FLOAT_EQ(image->Param.FocLen, 1200.0f);
  init.CCD = HISYSCCD;
  NewCCD(image, init, false);
  EXPECT_FLOAT_EQ(image->Param.FocLen, 1200.0f);
  init.CCD = CBCCD;
  NewCCD(image, init, false);
  EXPECT_FLOAT_EQ(image->Param.FocLen, 1200.0f);
}

// Each camera type reads its files with its own reader: the same file that is no image is
// refused by each in its own words (HiSys first asks whether to read a file without its
// signature; CB knows no frame of that name and says nothing).
TEST(NewCCD, ChoosesTheReaderOfTheCameraType) {
  testing::TempDir dir;
  const std::string path = dir.Write("JUNK.ST7", std::string(4000, 'x'));
  InitDataType init;
  init.SetDefaults();
  struct Case {
    CCDTypes type;
    std::vector<std::string> errors;
    std::vector<std::string> questions;
  };
  const Case cases[] = {
      {ST4CCD, {path + " is no valid ST-4 Image."}, {}},
      {SBIGCCD, {path + " is no valid SBIG Image."}, {}},
      {HISYSCCD, {}, {" " + path + " is not a Signature FCh File.\rOK to proceed ?"}},
      {CBCCD, {}, {}},
      {FITSCCD, {path + " is not a valid FITS Image."}, {}},
      {TIFFCCD, {path + " is no valid TIFF Image."}, {}},
  };
  PImageType image;
  for (const Case& c : cases) {
    ScriptedImageUi ui;
    RecordingShell shell;
    // The HiSys reader asks before reading a file without its signature; answering no stops it
    // without recording an error.
    ui.yesNoAnswers = {false};
    init.CCD = c.type;
    NewCCD(image, init, false);
    Load(*image, path);
    EXPECT_FALSE(image->Valid) << c.type;
    EXPECT_EQ(shell.errors, c.errors) << c.type;
    EXPECT_EQ(ui.questions, c.questions) << c.type;
  }
}

// The file name is put into the messages that name a file; 16, a value outside the listed kinds,
// gives "Unknown Error".
TEST(ShowImageError, EveryMessage) {
  const std::pair<ImageErrorType, const char*> cases[] = {
      {OpenErr, "Cannot open A.FIT."},
      {NotST4Err, "A.FIT is no valid ST-4 Image."},
      {NotSBIGErr, "A.FIT is no valid SBIG Image."},
      {RGBErr, "Sorry, I can handle single color images only."},
      {NotTIFFErr, "A.FIT is no valid TIFF Image."},
      {TIFFTypeErr, "A.FIT is no Gray Scale Image."},
      {SizeErr, "Image A.FIT is too large."},
      {CompressErr, "Sorry, I can not handle compressed TIFF Files."},
      {NotFITSErr, "A.FIT is not a valid FITS Image."},
      {FITSTypeErr, "Sorry, I can not handle FITS floating point images."},
      {FITSAxisErr, "Sorry, I can handle two- or three-dimensional FITS files only."},
      {HiSysTypeErr, "Sorry, I can handle HiSys 16 bit integer images only."},
      {HiSysCamErr, "Unknown HiSys Camera Type."},
      {NotXISFErr, "A.FIT is no valid XISF Image."},
      {XISFTypeErr, "Sorry, I can handle monochrome XISF images only."},
      {FITSBitpixErr, "A.FIT is not a valid FITS Image: its BITPIX is none of 8, 16, 32, 64, -32 and -64."},
      {static_cast<ImageErrorType>(16), "Unknown Error"},
  };
  ScriptedImageUi ui;
  RecordingShell shell;
  for (const auto& [err, text] : cases) {
    // Cleared each time, so each case compares only its own message.
    shell.errors.clear();
    ShowImageError("A.FIT", err);
    EXPECT_EQ(shell.errors, std::vector<std::string>{text});
  }
}

TEST(NotEnoughMemory, MessageOnlyOnTheDesktop) {
  ScriptedImageUi ui;
  RecordingShell shell;
  NotEnoughMemory();
  EXPECT_EQ(shell.errors,
            std::vector<std::string>{"Not enough memory available to complete operation."});
  shell.errors.clear();
  // In graphics mode the message leaves graphics once and nothing reaches the shell's errors.
  ui.graphics = true;
  NotEnoughMemory();
  EXPECT_EQ(ui.graphicsLeft, 1);
  EXPECT_TRUE(shell.errors.empty());
}

}  // namespace
}  // namespace qv

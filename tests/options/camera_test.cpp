// Options > CCD: the type dialog and the camera dialog of each type, the loop between them,
// and what confirming both does to the loaded frame.
#include "app/shell/command_rules.h"
#include "images/camera_images.h"
#include "images/display/frame_loading.h"
#include "images/scripted_ui.h"
#include "support/recording_shell.h"
#include "options/camera_dialogs.h"
#include "options_fixture.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

// Each test scripts its keys and Later checks before it calls a dialog; the dialog then plays them
// while it is open.
class CameraTest : public OptionsTest {
 protected:
  CameraTest() {
    // A frame of the configured type, marked valid, with ObjInfo.No at 5. Confirming a change must
    // reset both, while cancelling or confirming unchanged must leave the same Image object, still
    // valid, with 5 objects.
    NewCCD(Image, InitData, false);
    Image->Valid = true;
    ObjInfo.No = 5;
  }

  // What the reader of Image says of a file that is no image: each camera type's reader
  // refuses it in its own words.
  std::string RefusalOfJunk() {
    // The shell built here records what Load reports. The 4000 bytes of 'x' are no image of any
    // type, so the first error tells which type's reader Image now uses.
    testing::ScriptedImageUi ui;
    testing::RecordingShell shell;
    Load(*Image, files.Write("JUNK.DAT", std::string(4000, 'x')));
    return shell.errors.empty() ? "" : shell.errors.front();
  }

  testing::TempDir files;
};

struct LayoutCase {
  CCDTypes type;
  bool pixelSizes, focalLength, upsideDown;
};

TEST_F(CameraTest, EachTypeShowsTheFieldsItsImagesNeed) {
  // Pixel sizes show for FITS and TIFF, focal length for every type but ST4 and SBIG, and Upside
  // Down with Image Display only for FITS.
  const LayoutCase cases[] = {
      {ST4CCD, false, false, false},  {SBIGCCD, false, false, false}, {HISYSCCD, false, true, false},
      {CBCCD, false, true, false},    {FITSCCD, true, true, true},    {TIFFCCD, true, true, false},
  };
  for (const LayoutCase& c : cases) {
    Later([this, c] {
      SCOPED_TRACE(static_cast<int>(c.type));
      EXPECT_TRUE(Shows("Camera Settings")) << Screen();
      EXPECT_EQ(Shows("Pixel Wide:"), c.pixelSizes) << Screen();
      EXPECT_EQ(Shows("Pixel High:"), c.pixelSizes);
      EXPECT_EQ(Shows("Focal Length:"), c.focalLength);
      EXPECT_EQ(Shows("[ ] Upside Down"), c.upsideDown);
      EXPECT_EQ(Shows("Image Display:"), c.upsideDown);
      EXPECT_TRUE(Shows("Magnitude Band:"));
      EXPECT_TRUE(Shows("Infrared"));
    });
    Cancel();
    EXPECT_EQ(CameraSettings(c.type), tui::kCmCancel);
  }
}

TEST_F(CameraTest, FitsFieldsAreStoredOnOk) {
  InitData.MagBand = 'V';
  // Fill goes through the FITS dialog's fields in order: pixel width, pixel height, focal length.
  // The space then ticks Upside Down and Tab reaches the band list.
  Fill("9");      // pixel width
  Fill("9.5");    // pixel height
  Fill("1200");   // focal length
  Key(CharacterKey(' '));  // upside down
  Tab();
  Key(ExtendedKey(scancode::kDown));  // from Visual to Red
  Ok();
  EXPECT_EQ(CameraSettings(FITSCCD), tui::kCmOK);
  EXPECT_EQ(InitData.PixelWide, 9.0f);
  EXPECT_EQ(InitData.PixelHigh, 9.5f);
  EXPECT_EQ(InitData.FocLen, 1200.0f);
  EXPECT_TRUE(InitData.UpsideDown);
  EXPECT_EQ(InitData.MagBand, 'R');
}

TEST_F(CameraTest, ABandLetterOutsideBvriShowsRedAndOkStoresR) {
  InitData.MagBand = 'G';
  Later([&] {
    const int row = RowOf("R Red");
    ASSERT_GE(row, 0) << Screen();
    EXPECT_NE(Row(row).find("(•) R Red"), std::string::npos) << Row(row);
  });
  Ok();
  EXPECT_EQ(CameraSettings(SBIGCCD), tui::kCmOK);
  EXPECT_EQ(InitData.MagBand, 'R');
  // The band list runs B, V, R, I. An unknown letter maps to the item whose letter is R, so a 'G'
  // setting comes back as 'R' on OK.
  EXPECT_EQ(BandItem('B'), 0);
  EXPECT_EQ(BandItem('I'), 3);
  EXPECT_EQ(BandLetter(BandItem('x')), 'R');
}

TEST_F(CameraTest, ARefusedFocalLengthKeepsTheDialogOpen) {
  // 20001 lies above the 20000.0 limit. Enter closes the message and the dialog stays open, so
  // only the Cancel after it ends the dialog, and FocLen keeps its old value.
  Fill("20001");
  Ok();
  Later([&] { EXPECT_TRUE(Shows("Value not in the Range 0.1 to 20000.0.")) << Screen(); });
  Key(CharacterKey('\r'));
  Cancel();
  const float before = InitData.FocLen;
  EXPECT_EQ(CameraSettings(CBCCD), tui::kCmCancel);
  EXPECT_EQ(InitData.FocLen, before);
}

TEST_F(CameraTest, CancellingTheCameraDialogBringsTheTypeBackAndCancelKeepsTheOldType) {
  const ImageType* before = Image.get();
  InitData.CCD = SBIGCCD;
  Later([&] { EXPECT_TRUE(Shows(" Image File Type")) << Screen(); });
  // Three steps down from SBIG reach FITS in the type list. Upside Down in the next dialog shows
  // the FITS camera dialog opened.
  Key(ExtendedKey(scancode::kDown));
  Key(ExtendedKey(scancode::kDown));
  Key(ExtendedKey(scancode::kDown));  // FITS
  Ok();
  Later([&] { EXPECT_TRUE(Shows("Upside Down")) << Screen(); });
  Cancel();
  Later([&] {
    const int row = RowOf("FITS");
    ASSERT_GE(row, 0) << Screen();
    EXPECT_NE(Row(row).find("(•) FITS"), std::string::npos) << Row(row);
  });
  // Cancelling the camera dialog went back to the type dialog with FITS still marked; cancelling
  // that as well must leave type, mask, frame, object count and the Display Image command as they
  // were.
  Cancel();
  const std::string mask = InitData.CCDExt;
  DoSetCCD();
  EXPECT_EQ(InitData.CCD, SBIGCCD);
  EXPECT_EQ(InitData.CCDExt, mask);
  EXPECT_EQ(Image.get(), before);
  EXPECT_TRUE(Image->Valid);
  EXPECT_EQ(ObjInfo.No, 5);
  EXPECT_TRUE(shell.statuses.empty());
  EXPECT_FALSE(DisabledCommands(CurrentProgramState()).Has(cmDisplayImage));
}

TEST_F(CameraTest, ConfirmingBothDialogsUnchangedChangesNothing) {
  InitData.CCD = FITSCCD;
  InitData.CCDExt = "*.FIT";
  const ImageType* before = Image.get();
  // Done twice, so a second unchanged confirmation must not discard the frame either.
  for (int time = 0; time < 2; ++time) {
    Ok();
    Ok();
    DoSetCCD();
  }
  EXPECT_EQ(Image.get(), before);
  EXPECT_TRUE(Image->Valid);
  EXPECT_EQ(InitData.CCDExt, "*.FIT");
  EXPECT_EQ(ObjInfo.No, 5);
  EXPECT_FALSE(DisabledCommands(CurrentProgramState()).Has(cmDisplayImage));
  EXPECT_TRUE(shell.statuses.empty());
}

TEST_F(CameraTest, OtherOpticsOfTheSameTypeDiscardTheFrameButKeepTheMask) {
  InitData.CCD = FITSCCD;
  InitData.CCDExt = "*.FIT";
  InitData.FocLen = 1500.0f;
  Ok();
  // Two tabs pass the pixel width and height to the focal length.
  Tab(2);  // to the focal length
  Fill("1200");
  Ok();
  DoSetCCD();
  EXPECT_EQ(InitData.FocLen, 1200.0f);
  ASSERT_TRUE(Image);
  // Same type but other optics: the Image object stays but is no longer valid, the objects are
  // cleared and the mask is kept.
  EXPECT_FALSE(Image->Valid);
  EXPECT_EQ(ObjInfo.No, 0);
  EXPECT_EQ(InitData.CCDExt, "*.FIT");
  EXPECT_EQ(shell.statuses, std::vector<std::string>{"Camera settings changed."});
}

TEST_F(CameraTest, ANewTypeMakesAnImageOfThatType) {
  InitData.CCD = FITSCCD;
  // TIFF follows FITS in the type list. The new reader's refusal and the mask *.TIF show that both
  // the image and the extension follow the new type.
  Key(ExtendedKey(scancode::kDown));  // TIFF
  Ok();
  Ok();
  DoSetCCD();
  EXPECT_EQ(InitData.CCD, TIFFCCD);
  EXPECT_EQ(RefusalOfJunk(), files.path() + "JUNK.DAT is no valid TIFF Image.");
  EXPECT_EQ(InitData.CCDExt, "*.TIF");
}

}  // namespace
}  // namespace qv

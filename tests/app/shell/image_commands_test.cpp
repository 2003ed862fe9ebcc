// The image commands as a person uses them: Alt+L and a FITS file picked in the dialog, the
// pixel inspection on Alt+I with its readout and zoom view, the scaling dialog, and the
// commands that a load enables and disables.
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "core/last_state.h"
#include "app/shell/commands.h"
#include "app/shell/quelvara_run.h"
#include "images/camera_images.h"
#include "images/readers/fits_fixtures.h"
#include "graphics/graph_app.h"
#include "graphics/graph_win.h"
#include "platform/graph/graph.h"
#include "platform/host/files.h"
#include "shell_fixture.h"

namespace qv {
namespace {

constexpr Word kBackground = 100;

class ImageCommandsTest : public ShellTest {
 protected:
  ImageCommandsTest() {
    InitData.CCD = FITSCCD;
    InitData.CCDPath = dir.path() + "CCD/";
    InitData.CCDExt = "*.F*";
    InitData.HiRes = 0;  // 640 x 350
    InitData.Zoom = 7;
    InitData.Name = "John Henry Smith";
    LastState.Init();
    WriteSettings();
  }

  // A cols x rows frame of the background with `value` at (x, y) and at its mirror row, so
  // that the frame reads the same whichever way up the file is taken.
  void WriteFrame(const std::string& name, int cols, int rows, int x, int y, Word value) {
    // Stored as signed 16-bit values with BZERO 32768, as unsigned frames are.
    std::vector<long long> raw(static_cast<std::size_t>(cols) * rows, kBackground - 32768);
    raw[static_cast<std::size_t>(y - 1) * cols + (x - 1)] = value - 32768;
    raw[static_cast<std::size_t>(rows - y) * cols + (x - 1)] = value - 32768;
    std::filesystem::create_directories(InitData.CCDPath);
    testing::WriteFitsWithCfitsio(InitData.CCDPath + name, 16, {cols, rows}, raw,
                                  {{"BZERO", "32768"}, {"OBJECT", "'M 42'"}});
  }

  void LoadByKeys(const std::string& name) {
    Key(AltLetterKey('L'));
    Later([this] { EXPECT_TRUE(Shows("Load Image")) << Screen(); });
    Type(name + "\r");
  }
  // A load that succeeds ends in the image parameter dialog, which OK confirms.
  void LoadAndConfirm(const std::string& name) {
    LoadByKeys(name);
    Later([this] { EXPECT_TRUE(Shows("Image Parameters")) << Screen(); });
    Key(CharacterKey('\r'));
  }

  void Exit() { Key(AltLetterKey('X')); }

  // `check` runs once the picture waits for the next key: drawing polls the keyboard, and
  // a check run at such a poll would see half a picture.
  void WhenWaiting(std::function<void()> check) {
    screen.QueueUntilWait();
    Later(std::move(check));
  }

  // Whether the readout box centred at (cx, cy) on the active page shows exactly the two
  // lines: the box is cleared, the lines drawn as the readout draws them, and the result
  // compared with what was there (which is the same again when they agree).
  bool ReadoutShows(int cx, int cy, const std::string& upper, const std::string& lower) {
    const int page = screen.activePage();
    std::vector<int> before;
    for (int y = cy - 15; y <= cy + 15; ++y)
      for (int x = cx - 110; x <= cx + 110; ++x) before.push_back(screen.Pixel(page, x, y));
    KeepColours kept;
    graph::SetFillStyle(graph::FillStyle::kSolid, 0);
    graph::Bar(cx - 110, cy - 15, cx + 110, cy + 15);
    graph::SetColour(graph::kMaxColour);
    graph::SetTextJustify(graph::HorizontalJustify::kCentre, graph::VerticalJustify::kCentre);
    OutTxtXY(cx, cy - 7, upper);
    OutTxtXY(cx, cy + 7, lower);
    std::size_t i = 0;
    bool same = true;
    for (int y = cy - 15; y <= cy + 15; ++y)
      for (int x = cx - 110; x <= cx + 110; ++x) same = same && screen.Pixel(page, x, y) == before[i++];
    return same;
  }

  static KeyEvent Cursor(std::uint8_t scanCode, std::uint8_t shift = 0) { return ExtendedKey(scanCode, shift); }
};

const Command kImageCommands[] = {cmDisplayImage, cmDisplayParam, cmSelectStars, cmSetBkAndRange, cmScale,
                                  cmSmooth,       cmMedian,       cmBlinkImages, cmEditParam};

TEST_F(ImageCommandsTest, AltLLoadsTheFramePickedInTheDialogAndEnablesTheImageCommands) {
  WriteFrame("FRAME.FIT", 20, 10, 12, 3, 7);
  const std::string start = CurrentDirectory();
  LoadAndConfirm("frame.fit");
  Later([&] {
    EXPECT_TRUE(Shows("Image loaded.")) << Screen();
    ASSERT_TRUE(Image && Image->Valid);
    EXPECT_EQ(Image->Path, InitData.CCDPath + "FRAME.FIT");
    EXPECT_EQ(Image->GetPixel(12, 3), 7);
    EXPECT_EQ(Image->Param.Observer, "J. H. Smith");
    for (Command c : kImageCommands) EXPECT_TRUE(tui::CommandEnabled(c)) << c;
    EXPECT_FALSE(tui::CommandEnabled(cmDisplayInfo));
    EXPECT_EQ(CurrentDirectory(), start);
  });
  Exit();
  RunQuelvara({});
}

TEST_F(ImageCommandsTest, AFrameOfMoreThan16BitsIsSaidToBeTruncated) {
  std::filesystem::create_directories(InitData.CCDPath);
  testing::WriteFitsWithCfitsio(InitData.CCDPath + "DEEP.FIT", 32, {4, 2}, {1, 2, 3, 70000, 5, 6, 7, 8});
  LoadAndConfirm("DEEP.FIT");
  Later([&] {
    EXPECT_TRUE(Shows("Image loaded and truncated at 16 Bit.")) << Screen();
    EXPECT_TRUE(tui::CommandEnabled(cmDisplayImage));
  });
  Exit();
  RunQuelvara({});
}

// A floating-point frame is spread onto the 16-bit pixels: the status says how, so that the
// pixels can be turned back into the file's values.
TEST_F(ImageCommandsTest, AFloatingPointFrameIsSaidToBeRescaledWithItsMap) {
  std::filesystem::create_directories(InitData.CCDPath);
  testing::WriteFitsValues(InitData.CCDPath + "STACK.FIT", -32, {4, 2}, {-1, 0, 1, 3, 2, 2, 2, 2});
  LoadAndConfirm("STACK.FIT");
  Later([&] {
    EXPECT_TRUE(Shows("Image loaded and rescaled to 16 Bit (pixel = (value + 1) x 1.638e+04).")) << Screen();
    ASSERT_TRUE(Image && Image->Valid);
    EXPECT_DOUBLE_EQ(Image->Param.ValueFactor, 65535.0 / 4);
    EXPECT_DOUBLE_EQ(Image->Param.ValueOffset, -1.0);
  });
  Exit();
  RunQuelvara({});
}

TEST_F(ImageCommandsTest, AFailedLoadSaysSoAndLeavesTheImageCommandsDisabled) {
  WriteFrame("GOOD.FIT", 20, 10, 12, 3, 7);
  ASSERT_TRUE(WriteFileReplacing(InitData.CCDPath + "BAD.FIT", std::string(2880, 'x')));
  LoadAndConfirm("GOOD.FIT");
  Later([&] { EXPECT_TRUE(tui::CommandEnabled(cmDisplayImage)); });
  LoadByKeys("BAD.FIT");
  ExpectBox("BAD.FIT is not a valid");
  Later([&] {
    EXPECT_TRUE(Shows("No Image loaded.")) << Screen();
    for (Command c : kImageCommands) EXPECT_FALSE(tui::CommandEnabled(c)) << c;
  });
  Exit();
  RunQuelvara({});
}

TEST_F(ImageCommandsTest, CancellingTheDialogChangesNothing) {
  WriteFrame("FRAME.FIT", 20, 10, 12, 3, 7);
  Key(AltLetterKey('L'));
  Key(CharacterKey(27));
  Later([&] {
    EXPECT_FALSE(Image->Valid);
    EXPECT_FALSE(tui::CommandEnabled(cmDisplayImage));
    EXPECT_FALSE(Shows("No Image loaded."));
  });
  Exit();
  RunQuelvara({});
}

TEST_F(ImageCommandsTest, PixelInspectionReadsOutTheCursorAndZoomsOnF8) {
  WriteFrame("FRAME.FIT", 40, 20, 12, 3, 7);
  LoadAndConfirm("FRAME.FIT");
  Key(AltLetterKey('I'));
  // 40 x 20 on 640 x 350: the frame's inner corner at (299, 146), the readout below it.
  const int cx = 299 + 20;
  const int cy = 146 + 20 + 40;
  WhenWaiting([&] {
    ASSERT_TRUE(screen.InGraphicsMode());
    EXPECT_TRUE(ReadoutShows(cx, cy, "x: 0020  y: 0010  I: 00100", "F8 - Zoom"));
    // The cross at pixel (20, 10): its arms invert the uniform background.
    const int background = screen.Pixel(0, 299 + 19, 146 + 19);
    EXPECT_EQ(screen.Pixel(0, 299 + 19 + 3, 146 + 9), background ^ 15);
    EXPECT_EQ(screen.Pixel(0, 299 + 19, 146 + 9), background);  // its centre is left free
  });
  for (int i = 0; i < 8; ++i) {
    Key(Cursor(scancode::kLeft, i % 2 == 0 ? kShiftLeft : 0));
    WhenWaiting([] {});
  }
  for (int i = 0; i < 7; ++i) {
    Key(Cursor(scancode::kUp));
    WhenWaiting([] {});
  }
  WhenWaiting([&] { EXPECT_TRUE(ReadoutShows(cx, cy, "x: 0012  y: 0003  I: 00007", "F8 - Zoom")); });
  Key(FunctionKey(8));
  WhenWaiting([&] {
    EXPECT_EQ(screen.visiblePage(), 1);
    // Zoom 7: 83 x 39 squares from (13, 18), the double frame 1 and 3 pixels outside.
    const int right = 13 + 83 * 7;
    const int bottom = 18 + 39 * 7;
    EXPECT_NE(screen.Pixel(1, right, 100), 0);
    EXPECT_EQ(screen.Pixel(1, right + 1, 100), 0);
    EXPECT_NE(screen.Pixel(1, right + 2, 100), 0);
    EXPECT_NE(screen.Pixel(1, 300, bottom), 0);
    EXPECT_NE(screen.Pixel(1, 300, bottom + 2), 0);
    EXPECT_TRUE(ReadoutShows(319, 349 - 22, "x: 0012  y: 0003  I: 00007", "Esc - Exit"));
  });
  Key(Cursor(scancode::kRight));
  WhenWaiting([&] { EXPECT_TRUE(ReadoutShows(319, 349 - 22, "x: 0013  y: 0003  I: 00100", "Esc - Exit")); });
  Key(CharacterKey(27));
  WhenWaiting([&] {
    EXPECT_EQ(screen.visiblePage(), 0);
    EXPECT_EQ(screen.activePage(), 0);
    EXPECT_TRUE(ReadoutShows(cx, cy, "x: 0013  y: 0003  I: 00100", "F8 - Zoom"));
  });
  Key(CharacterKey(27));
  Later([&] {
    EXPECT_FALSE(screen.InGraphicsMode());
    EXPECT_FALSE(GraphicsActive());
    EXPECT_TRUE(Shows("Image:    FRAME.FIT")) << Screen();  // the desktop is back
  });
  Exit();
  RunQuelvara({});
}

TEST_F(ImageCommandsTest, WithBinningTwoTheCursorKeysStepByTwoAndShiftByOne) {
  WriteFrame("WIDE.FIT", 700, 20, 12, 3, 7);
  LoadAndConfirm("WIDE.FIT");
  Later([] { ASSERT_EQ(Image->Binning, 2); });
  Key(AltLetterKey('I'));
  // 700 x 20 binned by 2: the inner corner at (144, 151), the readout centred below.
  const int cx = 144 + 175;
  const int cy = 151 + 10 + 40;
  WhenWaiting([&] { EXPECT_TRUE(ReadoutShows(cx, cy, "x: 0350  y: 0010  I: 00100", "F8 - Zoom")); });
  Key(Cursor(scancode::kRight));
  WhenWaiting([&] { EXPECT_TRUE(ReadoutShows(cx, cy, "x: 0352  y: 0010  I: 00100", "F8 - Zoom")); });
  Key(Cursor(scancode::kDown, kShiftRight));
  WhenWaiting([&] { EXPECT_TRUE(ReadoutShows(cx, cy, "x: 0352  y: 0011  I: 00100", "F8 - Zoom")); });
  // A click 100 columns and 5 rows into the frame, clear of the Close button.
  screen.QueueClick(144 + 100, 151 + 5);
  WhenWaiting([&] { EXPECT_TRUE(ReadoutShows(cx, cy, "x: 0201  y: 0011  I: 00100", "F8 - Zoom")); });
  Key(FunctionKey(3, kAlt));
  Later([&] { EXPECT_FALSE(screen.InGraphicsMode()); });
  Exit();
  RunQuelvara({});
}

TEST_F(ImageCommandsTest, ScalingRefusesLimitsThatAddUpToOneHundred) {
  WriteFrame("FRAME.FIT", 20, 10, 12, 3, 7);
  LoadAndConfirm("FRAME.FIT");
  Key(AltLetterKey('U'));
  Key(CharacterKey('l'));  // Sca~l~e...
  Later([&] { EXPECT_TRUE(Shows("Scale Image")) << Screen(); });
  Type("60\t40\r");
  ExpectBox("Low+High must be less than 100.");
  Later([&] {
    EXPECT_TRUE(Shows("Scale Image")) << Screen();
    EXPECT_EQ(LastState.Lo, 25.0f);
  });
  Type("59.99\t40\r");
  Later([&] {
    EXPECT_TRUE(Shows("Image scaled.")) << Screen();
    EXPECT_FLOAT_EQ(LastState.Lo, 59.99f);
    EXPECT_FLOAT_EQ(LastState.Hi, 40.0f);
  });
  Exit();
  RunQuelvara({});
}

TEST_F(ImageCommandsTest, DisplayParametersSmoothMedianAndNegativeReportInTheStatusWindow) {
  WriteFrame("FRAME.FIT", 20, 10, 12, 3, 60000);
  LoadAndConfirm("FRAME.FIT");
  Key(AltLetterKey('U'));
  Key(CharacterKey('r'));  // Background & ~R~ange...
  Later([&] { EXPECT_TRUE(Shows("Display Params")) << Screen(); });
  Type("90\t300\r");
  Later([&] {
    EXPECT_TRUE(Shows("Display Parameters set.")) << Screen();
    EXPECT_EQ(Image->Param.Bkground, 90);
    EXPECT_EQ(Image->Param.Range, 300);
  });
  Key(AltLetterKey('U'));
  Key(CharacterKey('m'));  // ~M~edian Filter
  Later([&] {
    EXPECT_TRUE(Shows("Image filtered.")) << Screen();
    EXPECT_EQ(Image->GetPixel(12, 3), kBackground);
    EXPECT_TRUE(Image->Param.Filters.Contains(FMedian));
  });
  Key(AltLetterKey('U'));
  Key(CharacterKey('s'));  // ~S~mooth
  Later([&] {
    EXPECT_TRUE(Shows("Image smoothed.")) << Screen();
    EXPECT_TRUE(Image->Param.Filters.Contains(FSmooth));
  });
  Exit();
  RunQuelvara({});
}

TEST_F(ImageCommandsTest, ColourTablesAndTheNegativeSwitch) {
  WriteFrame("FRAME.FIT", 20, 10, 12, 3, 7);
  ASSERT_TRUE(WriteFileReplacing(InitData.CCDPath + "RED.TBL", "Color Table\nVGA\n1\n63 0 0\n"));
  LoadAndConfirm("FRAME.FIT");
  Key(AltLetterKey('D'));
  Key(CharacterKey('n'));  // ~N~egative
  Later([&] {
    EXPECT_TRUE(Shows("Negative Display active.")) << Screen();
    EXPECT_TRUE(Image->Negative);
  });
  Key(AltLetterKey('D'));
  Key(CharacterKey('n'));
  Later([&] { EXPECT_TRUE(Shows("Positive Display active.")) << Screen(); });
  Key(AltLetterKey('D'));
  Key(CharacterKey('l'));  // ~L~oad User Color Table...
  Later([&] { EXPECT_TRUE(Shows("Load Color Table")) << Screen(); });
  Type("RED.TBL\r");
  Later([&] {
    EXPECT_TRUE(Shows("Color Table loaded.")) << Screen();
    EXPECT_EQ(Image->Palette[0], (DacColor{63, 0, 0}));
  });
  Key(AltLetterKey('D'));
  Key(CharacterKey('s'));  // ~S~et Standard Color Table
  Later([&] {
    EXPECT_TRUE(Shows("Standard Color Table loaded.")) << Screen();
    EXPECT_EQ(Image->Palette, GreyPalette());
  });
  Exit();
  RunQuelvara({});
}

}  // namespace
}  // namespace qv

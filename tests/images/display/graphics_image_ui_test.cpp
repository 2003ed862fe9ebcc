// The image model's interface on the real screen: the graphics screen is left before a message,
// palettes show at once while a picture is up.
#include <gtest/gtest.h>

#include "graphics/graphics_screen_fixture.h"
#include "graphics/graph_win.h"
#include "images/display/display_palette.h"
#include "images/display/graphics_image_ui.h"
#include "images/display/image_display.h"
#include "images/image_errors.h"
#include "images/scripted_ui.h"
#include "support/recording_shell.h"
#include "support/temp_dir.h"
#include "platform/screen/keys.h"
#include "images/test_image.h"

namespace qv::testing {
namespace {

class GraphicsImageUiTest : public GraphicsScreenTest {
 protected:
  GraphicsImageUiTest() { previous_ = SetImageUi(&ui_); }
  ~GraphicsImageUiTest() override { SetImageUi(previous_); }

  ScriptedImageUi desktop_;  // installs itself; replaced below by ui_
  GraphicsImageUi ui_{desktop_};
  RecordingShell shell_;
  ImageUi* previous_ = nullptr;
};

TEST_F(GraphicsImageUiTest, AReaderErrorLeavesTheGraphicsScreenBeforeTheMessage) {
  ASSERT_TRUE(GraphicsStart());
  EXPECT_TRUE(CurrentImageUi().GraphicsActive());
  ShowImageError("M31.FIT", NotFITSErr);
  EXPECT_FALSE(GraphicsActive());
  EXPECT_FALSE(screen_.InGraphicsMode());
  EXPECT_EQ(shell_.errors, (std::vector<std::string>{"M31.FIT is not a valid FITS Image."}));
}

TEST_F(GraphicsImageUiTest, NotEnoughMemoryOnTheGraphicsScreenOnlyLeavesIt) {
  ASSERT_TRUE(GraphicsStart());
  NotEnoughMemory();
  EXPECT_FALSE(GraphicsActive());
  EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(GraphicsImageUiTest, APaletteShowsAtOnceOnlyWhileThePictureIsUp) {
  TempDir dir;
  const std::string table = dir.Write("RED.TBL", "Color Table\nVGA\n1\n63 0 0\n");
  TestImage image(2, 2);
  ASSERT_TRUE(GraphicsStart());
  ASSERT_TRUE(LoadPalette(image, table));
  EXPECT_EQ(screen_.dacEntry(0), (DacColour{63, 0, 0}));
  SetStdPalette(image);
  EXPECT_EQ(screen_.dacEntry(0), (DacColour{0, 0, 0}));
  EXPECT_EQ(screen_.dacEntry(15), (DacColour{60, 60, 60}));
  GraphicsStop();
  ASSERT_TRUE(LoadPalette(image, table));
  EXPECT_EQ(image.Palette[0], (DacColor{63, 0, 0}));
  ASSERT_TRUE(GraphicsStart());
  EXPECT_EQ(screen_.dacEntry(0), StandardColour(0));  // a new picture starts standard
}

TEST_F(GraphicsImageUiTest, AQuestionOverThePictureIsAnsweredWithEnterOrEsc) {
  ASSERT_TRUE(GraphicsStart());
  graph::SetColour(14);
  graph::Bar(0, 0, screen_.width() - 1, screen_.height() - 1);
  const std::vector<std::uint8_t> picture = Page();
  int boxPixels = 0;
  screen_.QueueAction([&] {
    // While the question waits, the box covers the middle of the picture.
    for (int x = 0; x < screen_.width(); ++x) boxPixels += At(x, screen_.height() / 2) == BoxColor;
  });
  screen_.QueueKey(TypedKey('x'));  // other keys are not answers
  screen_.QueueKey(TypedKey('\r'));
  EXPECT_TRUE(CurrentImageUi().AskYesNo("Image is binned 2x2.\rUse the binned size ?"));
  EXPECT_GT(boxPixels, 0);
  EXPECT_EQ(Page(), picture);  // the box is gone and the picture as it was
  screen_.QueueKey(TypedKey(27));
  EXPECT_FALSE(CurrentImageUi().AskYesNo("Go on ?"));
  EXPECT_TRUE(GraphicsActive());
}

TEST_F(GraphicsImageUiTest, OnTheDesktopTheQuestionGoesToTheDesktopHalf) {
  desktop_.yesNoAnswers = {true};
  EXPECT_TRUE(CurrentImageUi().AskYesNo("Go on ?"));
  EXPECT_TRUE(desktop_.yesNoAnswers.empty());
}

}  // namespace
}  // namespace qv::testing

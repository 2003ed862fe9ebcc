// Blink Images from the menu: Alt+B on a loaded frame asks for the number of frames and the
// second file; cancelled, everything stays as it was.
#include <filesystem>
#include <vector>

#include "app/shell/quelvara_run.h"
#include "core/last_state.h"
#include "images/camera_images.h"
#include "images/readers/fits_fixtures.h"
#include "shell_fixture.h"

namespace qv {
namespace {

class BlinkCommandTest : public ShellTest {
 protected:
  BlinkCommandTest() {
    LastState.Init();
    UseFitsCamera();
    std::vector<long long> raw(20 * 10, 100 - 32768);
    testing::WriteFitsWithCfitsio(InitData.CCDPath + "FRAME.FIT", 16, {20, 10}, raw, {{"BZERO", "32768"}});
  }
};

TEST_F(BlinkCommandTest, AltBAsksForTheFramesAndCancelLeavesTheImageAsItWas) {
  Key(AltLetterKey('L'));
  Type("FRAME.FIT\r");
  Later([&] { EXPECT_TRUE(Shows("Image Parameters")) << Screen(); });
  Key(CharacterKey('\r'));  // the frame's parameters as read
  Key(AltLetterKey('B'));
  Later([&] {
    EXPECT_TRUE(Shows("Blink Images")) << Screen();
    EXPECT_TRUE(Shows("Number of Images:  2")) << Screen();
  });
  Type("\r");
  Later([&] { EXPECT_TRUE(Shows("2nd Image")) << Screen(); });
  Key(CharacterKey(27));
  Later([&] {
    EXPECT_FALSE(Shows("2nd Image")) << Screen();
    ASSERT_TRUE(Image && Image->Valid);
    EXPECT_EQ(Image->Path, InitData.CCDPath + "FRAME.FIT");
  });
  Key(AltLetterKey('X'));
  RunQuelvara({});
}

// An image in no file (a stack not saved) would be lost when Blink loads the first frame
// again at its end: it is refused, and the image stays.
TEST_F(BlinkCommandTest, AnImageInNoFileIsNotBlinkedAway) {
  Key(AltLetterKey('L'));
  Type("FRAME.FIT\r");
  Key(CharacterKey('\r'));  // the frame's parameters as read
  Later([&] { Image->Path.clear(); });
  Key(AltLetterKey('B'));
  Later([&] {
    EXPECT_TRUE(Shows("save the stack first")) << Screen();
    EXPECT_FALSE(Shows("Number of Images")) << Screen();
  });
  Key(CharacterKey('\r'));
  Later([&] { EXPECT_TRUE(Image && Image->Valid); });
  Key(AltLetterKey('X'));
  RunQuelvara({});
}

}  // namespace
}  // namespace qv

// The option commands as the program runs them: F1 opens the guide in a text file window,
// Options > Observatory reaches QUELVARA.INI at exit, Options > CCD drops the frame and
// disables what needs one, and the about box opens from the Help menu.
#include "app/shell/commands.h"
#include "app/shell/quelvara_run.h"
#include "images/camera_images.h"
#include "platform/host/files.h"
#include "platform/textui/command_set.h"
#include "reduction/objects_info.h"
#include "shell_fixture.h"

namespace qv {
namespace {

// Every test starts with a settings file, so no start-up warning box needs answering.
class OptionsCommandsTest : public ShellTest {
 protected:
  OptionsCommandsTest() { WriteSettings(); }
  void Exit() { Key(AltLetterKey('X')); }
};

// F1 opens the README.TXT shipped with the program when the directory has none; both the window
// title and the guide's heading appear.
TEST_F(OptionsCommandsTest, F1OpensTheShippedGuideInATextFileWindow) {
  Key(FunctionKey(1));
  Later([&] {
    EXPECT_TRUE(Shows("README.TXT")) << Screen();
    EXPECT_TRUE(Shows("Q U E L V A R A")) << Screen();
  });
  Exit();
  RunQuelvara({});
}

// A README.TXT in the current directory wins over the shipped guide.
TEST_F(OptionsCommandsTest, F1PrefersTheGuideOfTheCurrentDirectory) {
  dir.Write("README.TXT", "An observer's own notes\r\n");
  Key(FunctionKey(1));
  Later([&] { EXPECT_TRUE(Shows("An observer's own notes")) << Screen(); });
  Exit();
  RunQuelvara({});
}

// Alt+O then o opens Observatory; a value typed into the first field and one reached after four
// tabs are confirmed with Enter, and Alt+X writes them to QUELVARA.INI.
TEST_F(OptionsCommandsTest, ObservatoryChangesReachTheSettingsFileAtExit) {
  Key(AltLetterKey('O'));
  Key(CharacterKey('o'));
  Later([&] { EXPECT_TRUE(Shows("Observatory")) << Screen(); });
  Key(CharacterKey(25));
  Type("-12.5");
  for (int i = 0; i < 4; ++i) Key(CharacterKey('\t'));
  Key(CharacterKey(25));
  Type("568");
  Key(CharacterKey('\r'));
  Exit();
  RunQuelvara({});
  const std::optional<std::string> saved = ReadWholeFile(kSettingsFileName);
  ASSERT_TRUE(saved.has_value());
  // Values are stored one per CRLF-ended line and right-aligned: -12.5 with four decimals in nine
  // columns, 568 in eight.
  EXPECT_NE(saved->find("\r\n -12.5000"), std::string::npos) << *saved;
  EXPECT_NE(saved->find("\r\n     568\r\n"), std::string::npos) << *saved;
}

// Choosing a different camera type and confirming the camera dialog drops the loaded frame and the
// reference stars, disabling what needs a frame, while Recall Stars stays enabled.
TEST_F(OptionsCommandsTest, ANewCameraTypeDropsTheFrameAndDisablesWhatNeedsIt) {
  Later([] {
    LoadSampleState();
    tui::EnableCommands({cmDisplayImage, cmSelectStars, cmMeasurePos, cmRecallStars});
  });
  Key(AltLetterKey('O'));
  Key(CharacterKey('c'));
  Key(ExtendedKey(scancode::kDown));  // another type: the same one confirmed changes nothing
  Key(CharacterKey('\r'));
  Later([&] { EXPECT_TRUE(Shows("Camera Settings")) << Screen(); });
  Key(CharacterKey('\r'));
  Later([&] {
    EXPECT_TRUE(Shows("Camera type changed.")) << Screen();
    EXPECT_FALSE(Image->Valid);
    EXPECT_EQ(ObjInfo.No, 0);
    EXPECT_FALSE(tui::CommandEnabled(cmDisplayImage));
    EXPECT_FALSE(tui::CommandEnabled(cmSelectStars));
    EXPECT_FALSE(tui::CommandEnabled(cmMeasurePos));
    EXPECT_TRUE(tui::CommandEnabled(cmRecallStars));
  });
  Exit();
  RunQuelvara({});
}

// Opening Options > Settings resets the star count and disables Recall and measuring even when Esc
// cancels the dialog, but image display stays enabled.
TEST_F(OptionsCommandsTest, SettingsDisableRecallAndMeasuringEvenWhenCancelled) {
  Later([] {
    LoadSampleState();
    tui::EnableCommands({cmRecallStars, cmMeasurePos, cmDisplayImage});
  });
  Key(AltLetterKey('O'));
  Key(CharacterKey('s'));
  Later([&] { EXPECT_TRUE(Shows("Graphics Mode:")) << Screen(); });
  Key(CharacterKey(27));
  Later([&] {
    EXPECT_EQ(ObjInfo.No, 0);
    EXPECT_FALSE(tui::CommandEnabled(cmRecallStars));
    EXPECT_FALSE(tui::CommandEnabled(cmMeasurePos));
    EXPECT_TRUE(tui::CommandEnabled(cmDisplayImage));
  });
  Exit();
  RunQuelvara({});
}

// Help > About shows the program name and free memory; File > r opens the printer codes dialog.
TEST_F(OptionsCommandsTest, HelpAboutShowsTheBoxAndPrinterSetupTheCodes) {
  Key(AltLetterKey('H'));
  Key(CharacterKey('a'));
  Later([&] {
    EXPECT_TRUE(Shows("Quelvara")) << Screen();
    EXPECT_TRUE(Shows("Memory:")) << Screen();
    EXPECT_TRUE(Shows("kB free")) << Screen();
  });
  Key(CharacterKey('\r'));
  Key(AltLetterKey('F'));
  Key(CharacterKey('r'));
  Later([&] { EXPECT_TRUE(Shows("Printer Commands")) << Screen(); });
  Key(CharacterKey(27));
  Exit();
  RunQuelvara({});
}

}  // namespace
}  // namespace qv

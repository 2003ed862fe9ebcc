// The whole program on the headless screen: start-up with its settings warning, the menus,
// the command dispatch, and the exit sequence.
#include "app/shell/menue.h"

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "app/shell/commands.h"
#include "app/shell/quelvara_run.h"
#include "core/temp_files.h"
#include "core/settings.h"
#include "catalogues/stars_tmp.h"
#include "graphics/graph_app.h"
#include "graphics/screen_extent.h"
#include "platform/base/program_end.h"
#include "platform/host/end_signals.h"
#include "shell_fixture.h"

namespace qv {
namespace {

// Shares the shell fixture's empty directory and fixed clock; Exit queues Alt+X, the key that
// starts the exit sequence, and most tests end their scripted run with it.
class MenueTest : public ShellTest {
 protected:
  void Exit() { Key(AltLetterKey('X')); }
};

// With no QUELVARA.INI the run first shows a warning that Enter dismisses, then draws the desktop;
// on Alt+X it writes the defaults, byte for byte what SetDefaults and Serialize give, with twenty
// newlines in the file.
TEST_F(MenueTest, EmptyDirectoryWarnsThenShowsTheDesktopAndSavesTheDefaultsOnExit) {
  Later([&] {
    EXPECT_TRUE(Shows("File QUELVARA.INI not found.")) << Screen();
    EXPECT_TRUE(Shows("Using default values."));
  });
  Key(CharacterKey('\r'));
  Later([&] {
    for (const char* menu : {"File", "Display", "Measure", "Utility", "Ephem", "Options", "Windows", "Help"}) {
      EXPECT_NE(Row(0).find(menu), std::string::npos) << menu;
    }
    // The fixture fixes the clock at 0:21:30, an even second, so the colon shows; the hour is
    // padded to two columns and the last of the six columns from 74 is blank.
    EXPECT_EQ(Row(0).substr(74), " 0:21 ") << Screen();  // the clock
    EXPECT_NE(Row(16).find("Status"), std::string::npos);
    EXPECT_TRUE(ShowsAt(18, 4, "Image:    None          Co")) << Row(18);
    EXPECT_TRUE(ShowsAt(21, 4, "Welcome to Quelvara !")) << Row(21);
    EXPECT_NE(Row(24).find("Alt+L Load Image"), std::string::npos);
    // The warning text must be gone once Enter has closed its box.
    EXPECT_FALSE(Shows("Using default values."));
  });
  Exit();
  // An empty argument list means no switches, and a normal exit returns 0.
  EXPECT_EQ(RunQuelvara({}), 0);
  const std::optional<std::string> saved = ReadWholeFile(kSettingsFileName);
  ASSERT_TRUE(saved.has_value());
  InitDataType defaults;
  defaults.SetDefaults();
  EXPECT_EQ(*saved, defaults.Serialize());
  EXPECT_EQ(std::count(saved->begin(), saved->end(), '\n'), 20);
}

// One run of the program: its command-line arguments, the three switch flags expected afterwards,
// and the note expected on the second welcome line, empty when there is none.
struct SwitchCase {
  std::vector<std::string> arguments;
  bool noSVGA, extraDigit, multiBack;
  const char* secondLine;
};

// The letter switches match in any case and an unknown argument such as x is ignored; as the table
// stands, /nosvga sets NoSVGA while /NoSvga written that way leaves it false.
TEST_F(MenueTest, SwitchesAndTheWelcomeMessage) {
  const SwitchCase cases[] = {
      {{}, false, false, false, ""},
      {{"/nosvga", "/ed"}, true, true, false, "(Extra Digit Option set.)"},
      {{"/ED", "/NoSvga"}, false, true, false, "(Extra Digit Option set.)"},
      {{"x", "/mb"}, false, false, true, "(Multiple Background Option set.)"},
      {{"/Mb", "/eD"}, false, true, true, "(Extra Digit and multiple Background Options set.)"},
  };
  // One settings file serves all five runs, so none of them starts with the missing-file warning.
  WriteSettings();
  for (const SwitchCase& c : cases) {
    Later([&] {
      EXPECT_TRUE(ShowsAt(21, 4, "Welcome to Quelvara !")) << Row(21);
      // An empty note means row 22 must carry no parenthesised option text at all.
      if (*c.secondLine == 0) {
        EXPECT_EQ(Row(22).find('('), std::string::npos) << Row(22);
      } else {
        EXPECT_TRUE(ShowsAt(22, 4, c.secondLine)) << Row(22);
      }
      EXPECT_EQ(NoSVGA, c.noSVGA);
      EXPECT_EQ(extraDigit, c.extraDigit);
      EXPECT_EQ(multiBack, c.multiBack);
      EXPECT_TRUE(firstSave);
      // Without the switch the SVGA16 driver is chosen, and the mode is the one GraphModeFor gives
      // for HiRes 0, as the written defaults carry.
      EXPECT_EQ(CurrentGraphDriver(), c.noSVGA ? VGA : SVGA16);
      EXPECT_EQ(CurrentGraphMode(), GraphModeFor(0, c.noSVGA));
    });
    Exit();
    EXPECT_EQ(RunQuelvara(c.arguments), 0);
  }
}

// HiRes 0, 1 and 2 give 640x350, 800x600 and 1280x1024; with /NOSVGA even HiRes 2 falls back to
// 640x350.
TEST_F(MenueTest, TheGraphicsModeFollowsTheSettingsUnlessNoSvga) {
  const struct { int hiRes; bool noSVGA; int width, height; } cases[] = {
      {0, false, 640, 350}, {1, false, 800, 600}, {2, false, 1280, 1024}, {2, true, 640, 350},
  };
  for (const auto& c : cases) {
    // Each case rewrites the file from the defaults, reads it back and saves it with only HiRes
    // changed, so the run picks up the mode at start-up.
    WriteSettings();
    InitDataType settings;
    settings.Read();
    settings.HiRes = static_cast<std::uint8_t>(c.hiRes);
    ASSERT_TRUE(settings.Save());
    Later([&] {
      // The extent of the mode is known on the desktop already, before any picture.
      EXPECT_EQ(GraphExtent.maxX + 1, c.width) << c.hiRes;
      EXPECT_EQ(GraphExtent.maxY + 1, c.height) << c.hiRes;
      // Starting the graphics screen inside the run checks that the real screen width agrees with
      // the extent computed beforehand.
      ASSERT_TRUE(GraphicsStart());
      EXPECT_EQ(TheScreen().width(), c.width);
      GraphicsStop();
      // Back on the desktop, redrawn whole.
      EXPECT_TRUE(ShowsAt(0, 2, "File")) << Row(0);
    });
    Exit();
    EXPECT_EQ(RunQuelvara(c.noSVGA ? std::vector<std::string>{"/NOSVGA"} : std::vector<std::string>{}), 0);
  }
}

// F5 is bound to Scan Oppositions; its box appears and Esc closes it.
TEST_F(MenueTest, F5RunsScanOppositionsNotZoom) {
  WriteSettings();
  Key(FunctionKey(5));
  // Zoom would have done nothing without a window.
  ExpectBox("Scan Oppositions", CharacterKey(27));
  Exit();
  RunQuelvara({});
}

// Nothing is loaded at start-up, so the commands in the first list are disabled, while loading,
// scanning, charting, settings, help and quit stay enabled.
TEST_F(MenueTest, WhatNeedsAnImageStarsOrElementsIsDisabledAtStart) {
  WriteSettings();
  Later([&] {
    for (Command c : {cmDisplayImage, cmDisplayParam, cmSelectStars, cmRecallStars, cmMeasurePos,
                      cmMeasurePosMag, cmRemeasure, cmDisplayInfo, cmSetBkAndRange, cmScale, cmSmooth,
                      cmMedian, cmBlinkImages, cmEditParam, cmSaveElem, cmDiscardElem, cmCalcMorning,
                      cmCalcTime, cmCalcEvening, cmDisplayElem}) {
      EXPECT_FALSE(tui::CommandEnabled(c)) << c;
    }
    for (Command c : {cmLoadImage, cmFileView, cmLoadElem, cmScanElems, cmScanOpp, cmEditCometElem,
                      cmDrawChart, cmSettings, cmHelp, tui::kCmQuit}) {
      EXPECT_TRUE(tui::CommandEnabled(c)) << c;
    }
  });
  // Alt+S is greyed on the status line and sends nothing: no box appears.
  Key(AltLetterKey('S'));
  Exit();
  RunQuelvara({});
}

// With no text file window open, Shift+F2 and File > Print each answer with a box instead of a
// file dialog.
TEST_F(MenueTest, SaveAndPrintWithOnlyTheDesktopSayThereIsNoTextFile) {
  WriteSettings();
  Key(FunctionKey(2, kShiftLeft));
  ExpectBox("No Text File to Save!");
  Key(AltLetterKey('F'));
  Key(CharacterKey('p'));  // ~P~rint Text-File
  ExpectBox("No Text File to Print!");
  Exit();
  RunQuelvara({});
}

// The welcome text in the status window is replaced once a command runs, even one whose box is
// cancelled with Esc.
TEST_F(MenueTest, ACommandClearsTheStatusMessage) {
  WriteSettings();
  Key(FunctionKey(4));
  ExpectBox("Scan Elements", CharacterKey(27));
  Later([&] { EXPECT_FALSE(Shows("Welcome to Quelvara !")); });
  Exit();
  RunQuelvara({});
}

// Elements at kNewElementsPath count as unsaved, so Alt+X asks; No still lets the exit finish and
// write the settings file, while Yes sends the save command before the run ends.
TEST_F(MenueTest, UnsavedNewElementsAreOfferedForSavingOnExit) {
  WriteSettings();
  Later(MakeUnsavedElements);
  Exit();
  ExpectBox("Orbital Elements not saved.", AltLetterKey('N'));
  RunQuelvara({});
  EXPECT_TRUE(FileExists(kSettingsFileName));

  // The second run starts with the settings file that the first one wrote.
  Later(MakeUnsavedElements);
  Exit();
  ExpectBox("Save them now ?", AltLetterKey('Y'));
  // Yes sends the save command: its file dialog, cancelled here.
  ExpectBox("Save Elements", CharacterKey(27));
  RunQuelvara({});
}

// Exit removes the star file TMPFile and any file named by CreateTempFileName, but leaves other
// files of the directory such as REPORT.TXT.
TEST_F(MenueTest, ExitDeletesTheStarFileAndTheTemporaryFiles) {
  WriteSettings();
  ASSERT_TRUE(WriteFileReplacing(TMPFile, "stars"));
  const std::string temporary = CreateTempFileName();
  ASSERT_TRUE(WriteFileReplacing(temporary, "ephemeris"));
  ASSERT_TRUE(WriteFileReplacing("REPORT.TXT", "kept"));
  Exit();
  RunQuelvara({});
  EXPECT_FALSE(FileExists(TMPFile));
  EXPECT_FALSE(FileExists(temporary));
  EXPECT_TRUE(FileExists("REPORT.TXT"));
}

TEST_F(MenueTest, AConditionThatEndsTheProgramIsShownAndTheExitSequenceRuns) {
  WriteSettings();
  ASSERT_TRUE(WriteFileReplacing(TMPFile, "stars"));
  // EndProgram with a message and code 3 shows the message in a box, still deletes the star file,
  // and makes the run return 3.
  Later([] { EndProgram("Orbit equation does not converge.", 3); });
  ExpectBox("Orbit equation does not converge.");
  EXPECT_EQ(RunQuelvara({}), 3);
  EXPECT_FALSE(FileExists(TMPFile));
}

// A kill or a closed terminal ends the program from whatever waits for the user: the settings
// are saved as at Alt+X (here the defaults, after the warning of a missing file), no question
// is asked, and the temporary files are gone.
TEST_F(MenueTest, AnEndSignalEndsTheProgramCleanlyWhileABoxWaits) {
  // Installs the end-signal handlers before any run, so a signal raised inside the run takes the
  // program's own end path.
  CatchEndSignals();
  // The first two cases have no settings file, so the missing-file warning is waiting when the
  // signal arrives; the third writes settings, makes unsaved elements and presses Alt+X, so the
  // exit question is waiting.
  const struct { int signal; const char* shown; bool settingsThere; } cases[] = {
      {SIGTERM, "File QUELVARA.INI not found.", false},  // the first warning box
      {SIGHUP, "File QUELVARA.INI not found.", false},
      {SIGTERM, "Orbital Elements not saved.", true},    // the question of the exit sequence
  };
  for (const auto& c : cases) {
    // A previous case saved a settings file, which would suppress the warning, so it is removed at
    // the start of each case.
    std::filesystem::remove(kSettingsFileName);
    if (c.settingsThere) {
      WriteSettings();
      MakeUnsavedElements();
      Exit();
    }
    ASSERT_TRUE(WriteFileReplacing(TMPFile, "stars"));
    const std::string temporary = CreateTempFileName();
    ASSERT_TRUE(WriteFileReplacing(temporary, "ephemeris"));
    Later([&] {
      EXPECT_TRUE(Shows(c.shown)) << Screen();
      std::raise(c.signal);
    });
    // A signal ends the run with 128 plus its number: SIGTERM, 15, gives 143 and SIGHUP, 1, gives
    // 129.
    EXPECT_EQ(RunQuelvara({}), 128 + c.signal) << c.shown;
    EXPECT_EQ(Main, nullptr);
    const std::optional<std::string> saved = ReadWholeFile(kSettingsFileName);
    ASSERT_TRUE(saved.has_value()) << c.shown;
    // The saved file matches InitData as it stands after the run.
    EXPECT_EQ(*saved, InitData.Serialize());
    EXPECT_FALSE(FileExists(TMPFile));
    EXPECT_FALSE(FileExists(temporary));
    // Every scripted key was consumed, including the Alt+X of the third case.
    EXPECT_TRUE(screen.ScriptUsedUp());
  }
}

TEST_F(MenueTest, ASettingsFileThatCannotBeWrittenIsReported) {
  // A directory of that name can be neither read nor replaced.
  ASSERT_TRUE(std::filesystem::create_directory(dir.path() + kSettingsFileName));
  // Start-up cannot read the directory and warns; exit cannot replace it and reports that instead
  // of saving.
  ExpectBox("File QUELVARA.INI");
  Exit();
  ExpectBox("Can not write QUELVARA.INI !");
  RunQuelvara({});
}

TEST_F(MenueTest, TheShellMessageSaysHowToComeBack) {
  WriteSettings();
  // Menue is built directly, without a run, so that only the shell message is drawn.
  Menue app({});
  app.WriteShellMsg();
  EXPECT_EQ(Row(0).substr(0, 36), "Type EXIT to return to Quelvara...  ");
  // The rest of the 80-column screen is cleared, as the blank middle row shows.
  EXPECT_EQ(Row(12), std::string(80, ' '));
}

}  // namespace
}  // namespace qv

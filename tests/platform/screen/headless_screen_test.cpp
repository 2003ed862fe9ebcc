/*
 * Drives HeadlessScreen, the in-memory screen, through its text cells, graphics pages, palette,
 * scripted input, mouse and sound records, and checks that ScreenScope sets the screen TheScreen
 * returns. Input is queued in advance with the Queue calls, and reads then consume that queue in
 * order. A read with nothing left throws HeadlessInputExhausted instead of blocking, so a scripted
 * run cannot hang.
 */
#include "platform/screen/headless_screen.h"

#include <gtest/gtest.h>

#include "platform/screen/keys.h"

namespace qv {
namespace {

TEST(HeadlessScreenText, RowsReadAsUtf8Glyphs) {
  HeadlessScreen screen;
  const std::string text = "12\xF8 \xE0\xEB \xC4\xC4";  // 12° αδ ──
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    screen.PutCell(i, 3, {static_cast<unsigned char>(text[i]), 0x1F});
  }
  // TextRow turns each cell byte into its UTF-8 glyph, so the first 16 bytes hold nine glyphs: 2
  // for "12", 2 for °, 1 blank, 2 each for α and δ, 1 blank and 3 each for the two line pieces.
  EXPECT_EQ(screen.TextRow(3).substr(0, 16), "12° αδ ──");
  EXPECT_EQ(screen.GetCell(0, 3), (TextCell{'1', 0x1F}));
  EXPECT_EQ(screen.TextRows().size(), 25u);
}

TEST(HeadlessScreenText, CellsOutsideTheScreenAreIgnored) {
  HeadlessScreen screen;
  screen.PutCell(80, 0, {'X', 0x70});
  screen.PutCell(-1, 0, {'X', 0x70});
  screen.PutCell(0, 25, {'X', 0x70});
  // Valid cells are x 0..79 and y 0..24. Writes outside are dropped, and reads outside return a
  // default TextCell.
  for (int row = 0; row < kTextRows; ++row) EXPECT_EQ(screen.TextRow(row), std::string(80, ' '));
  EXPECT_EQ(screen.GetCell(99, 99), TextCell{});
}

TEST(HeadlessScreenText, TextCellsSurviveAVisitToGraphics) {
  HeadlessScreen screen;
  screen.PutCell(5, 5, {'Q', 0x4E});
  screen.EnterGraphicsMode(GraphicsMode::kSvga800x600);
  screen.EnterTextMode();
  EXPECT_FALSE(screen.InGraphicsMode());
  EXPECT_EQ(screen.GetCell(5, 5), (TextCell{'Q', 0x4E}));
}

TEST(HeadlessScreenGraphics, ModesHaveTheirSizesAndPages) {
  struct Case {
    GraphicsMode mode;
    int width, height, pages;
  };
  // The plain VGA mode has two pages and each SVGA mode has four. Page numbers run from 0 to
  // pages-1, and a number past the end leaves the active page as it was.
  for (const Case& c : {Case{GraphicsMode::kVga640x350, 640, 350, 2},
                        Case{GraphicsMode::kSvga640x350, 640, 350, 4},
                        Case{GraphicsMode::kSvga800x600, 800, 600, 4},
                        Case{GraphicsMode::kSvga1280x1024, 1280, 1024, 4}}) {
    HeadlessScreen screen;
    screen.EnterGraphicsMode(c.mode);
    EXPECT_EQ(screen.width(), c.width);
    EXPECT_EQ(screen.height(), c.height);
    EXPECT_EQ(screen.geometry().pages, c.pages);
    screen.SetActivePage(c.pages);  // beyond the last page: ignored
    EXPECT_EQ(screen.activePage(), 0);
    screen.SetActivePage(c.pages - 1);
    EXPECT_EQ(screen.activePage(), c.pages - 1);
  }
}

TEST(HeadlessScreenGraphics, PagesAreIndependentAndAModeSwitchClearsThem) {
  HeadlessScreen screen;
  screen.EnterGraphicsMode(GraphicsMode::kSvga640x350);
  // Pixels are one byte each, stored row by row with the mode's width as stride, so index 640 * 10
  // + 20 is x 20, y 10.
  screen.PagePixels(1)[640 * 10 + 20] = 9;
  EXPECT_EQ(screen.Pixel(1, 20, 10), 9);
  EXPECT_EQ(screen.Pixel(0, 20, 10), 0);
  EXPECT_EQ(screen.Pixel(2, 20, 10), 0);
  screen.SetActivePage(2);
  screen.SetVisiblePage(1);
  // Entering a mode again, even the same one, zeroes every page and resets both the active and the
  // visible page to 0.
  screen.EnterGraphicsMode(GraphicsMode::kSvga640x350);
  EXPECT_EQ(screen.Pixel(1, 20, 10), 0);
  EXPECT_EQ(screen.activePage(), 0);
  EXPECT_EQ(screen.visiblePage(), 0);
}

TEST(HeadlessScreenGraphics, PaletteRegistersPickDacEntries) {
  HeadlessScreen screen;
  screen.EnterGraphicsMode(GraphicsMode::kVga640x350);
  EXPECT_EQ(screen.ShownColour(14), (RgbColour{255, 255, 85}));  // yellow
  EXPECT_EQ(screen.ShownColour(6), (RgbColour{170, 85, 0}));     // brown
  // DAC components are six bit and are limited to 63 when written. ShownColour goes from pixel
  // value to palette register, then to DAC entry, then to an 8-bit colour. Once register 14 points
  // at entry 3, colour 14 shows {63,0,63} as {255,0,255}.
  screen.SetDacEntry(3, {63, 0, 70});                             // blue beyond 63 is limited
  EXPECT_EQ(screen.dacEntry(3), (DacColour{63, 0, 63}));
  screen.SetPaletteRegister(14, 3);
  EXPECT_EQ(screen.ShownColour(14), (RgbColour{255, 0, 255}));
  // A new graphics mode loads the standard colours again.
  screen.EnterGraphicsMode(GraphicsMode::kVga640x350);
  EXPECT_EQ(screen.paletteRegister(14), 14);
  EXPECT_EQ(screen.ShownColour(14), (RgbColour{255, 255, 85}));
}

TEST(HeadlessScreenEvents, ReadKeyLeavesMouseEventsForPollEvent) {
  HeadlessScreen screen;
  // A queued click is three events: a move to the point, a button down and a button up. ReadKey
  // passes over them to the key and leaves all three for PollEvent.
  screen.QueueClick(3, 4);
  screen.QueueKey(CharacterKey('a'));
  EXPECT_TRUE(screen.KeyPressed());
  EXPECT_EQ(screen.ReadKey(), (KeyEvent{'a', 0x1E, 0}));
  EXPECT_FALSE(screen.KeyPressed());
  const auto down = screen.PollEvent();  // the move before it was taken the same way
  ASSERT_TRUE(down && down->IsMouse());
  EXPECT_EQ(down->mouse.action, MouseAction::kMove);
  EXPECT_EQ(screen.PollEvent()->mouse.action, MouseAction::kDown);
  // mouseButtons follows the down and up events as PollEvent takes them.
  EXPECT_EQ(screen.mouseButtons(), kLeftButton);
  EXPECT_EQ(screen.PollEvent()->mouse.action, MouseAction::kUp);
  EXPECT_EQ(screen.mouseX(), 3);
  EXPECT_EQ(screen.mouseY(), 4);
  EXPECT_EQ(screen.mouseButtons(), 0);
  EXPECT_FALSE(screen.PollEvent());
}

TEST(HeadlessScreenEvents, WaitingWithNoInputLeftThrows) {
  HeadlessScreen screen;
  screen.QueueKey(CharacterKey('\r'));
  EXPECT_EQ(screen.ReadKey().character, '\r');
  EXPECT_THROW(screen.ReadKey(), HeadlessInputExhausted);
  EXPECT_THROW(screen.WaitEvent(), HeadlessInputExhausted);
}

TEST(HeadlessScreenEvents, PollingForeverForAMissingKeyThrows) {
  HeadlessScreen screen;
  // A loop of KeyPressed and Delay never blocks on its own, so the idle poll limit turns a wait
  // for a key that never comes into HeadlessInputExhausted.
  screen.SetIdlePollLimit(1000);
  EXPECT_THROW(
      {
        while (!screen.KeyPressed()) screen.Delay(50);
      },
      HeadlessInputExhausted);
}

TEST(HeadlessScreenEvents, KeysAfterAPauseWaitForTheProgramToWait) {
  HeadlessScreen screen;
  // Events queued after QueueUntilWait stay hidden from KeyPressed polls and are released only to
  // a blocking read such as ReadKey.
  screen.QueueUntilWait();
  screen.QueueKey(CharacterKey(27));
  // A drawing loop polls once per row: the key is not there yet.
  for (int row = 0; row < 100; ++row) EXPECT_FALSE(screen.KeyPressed());
  EXPECT_EQ(screen.ReadKey().character, 27);
}

TEST(HeadlessScreenEvents, ActionsRunWhenTheEventsBeforeThemAreTaken) {
  HeadlessScreen screen;
  std::vector<std::string> seen;
  screen.QueueKey(CharacterKey('x'));
  // The action runs when the queue reaches it, during the second ReadKey, so it sees the '#'
  // written after the first read.
  screen.QueueAction([&] { seen.push_back(screen.TextRow(0).substr(0, 1)); });
  screen.QueueKey(CharacterKey('y'));
  EXPECT_EQ(screen.ReadKey().character, 'x');
  EXPECT_TRUE(seen.empty());
  screen.PutCell(0, 0, {'#', 7});
  EXPECT_EQ(screen.ReadKey().character, 'y');
  EXPECT_EQ(seen, std::vector<std::string>{"#"});
  // ScriptUsedUp reports that every queued event and action has been consumed.
  EXPECT_TRUE(screen.ScriptUsedUp());
}

TEST(HeadlessScreenEvents, QueuedTextBecomesKeysWithScanCodes) {
  HeadlessScreen screen;
  screen.QueueText("A1°\r");
  // An upper-case letter shares the lower-case scan code and carries the left Shift state. '°'
  // becomes the byte 0xF8.
  EXPECT_EQ(screen.ReadKey(), (KeyEvent{'A', 0x1E, kShiftLeft}));
  EXPECT_EQ(screen.ReadKey(), (KeyEvent{'1', 0x02, 0}));
  EXPECT_EQ(screen.ReadKey().character, 0xF8);
  EXPECT_EQ(screen.ReadKey(), (KeyEvent{13, scancode::kEnter, 0}));
}

TEST(HeadlessScreenMouse, PositionsStayWithinTheLimits) {
  HeadlessScreen screen;
  screen.EnterGraphicsMode(GraphicsMode::kSvga800x600);
  screen.SetMouseLimits({100, 50, 200, 150});
  // Positions are clamped into x 100..200 and y 50..150, so 500 becomes 200 and 10 becomes 50.
  screen.QueueMouseMove(500, 10);
  screen.PollEvent();
  EXPECT_EQ(screen.mouseX(), 200);
  EXPECT_EQ(screen.mouseY(), 50);
  screen.MoveMouse(0, 1000);
  EXPECT_EQ(screen.mouseX(), 100);
  EXPECT_EQ(screen.mouseY(), 150);
  // Back in text mode the mouse counts cells on the whole screen.
  screen.EnterTextMode();
  screen.MoveMouse(120, 40);
  // In text mode positions are clamped to cells 0..79 and 0..24.
  EXPECT_EQ(screen.mouseX(), 79);
  EXPECT_EQ(screen.mouseY(), 24);
}

TEST(HeadlessScreenMouse, MovesInARowAreMergedButClicksAreKept) {
  HeadlessScreen screen;
  screen.EnterGraphicsMode(GraphicsMode::kVga640x350);
  for (int x = 0; x < 50; ++x) screen.QueueMouseMove(x, 7);
  screen.QueueClick(60, 8);
  // The 50 moves and the move that leads the click become one move to the click's point.
  const auto move = screen.PollEvent();
  EXPECT_EQ(move->mouse.action, MouseAction::kMove);
  EXPECT_EQ(move->mouse.x, 60);
  EXPECT_EQ(screen.PollEvent()->mouse.action, MouseAction::kDown);
  EXPECT_EQ(screen.PollEvent()->mouse.action, MouseAction::kUp);
}

TEST(HeadlessScreenMouse, HidingNestsAndAModeSwitchHides) {
  HeadlessScreen screen;
  EXPECT_FALSE(screen.mouseVisible());
  screen.ShowMouse();
  screen.ShowMouse();  // no effect beyond shown
  EXPECT_TRUE(screen.mouseVisible());
  screen.HideMouse();  // a caller hides ...
  screen.HideMouse();  // ... and so does the routine it calls
  screen.ShowMouse();  // the routine's show leaves it hidden for the caller
  EXPECT_FALSE(screen.mouseVisible());
  screen.ShowMouse();
  EXPECT_TRUE(screen.mouseVisible());
  screen.EnterGraphicsMode(GraphicsMode::kVga640x350);
  EXPECT_FALSE(screen.mouseVisible());
  // The centre of 640x350 is 640 / 2 = 320 and 350 / 2 = 175.
  EXPECT_EQ(screen.mouseX(), 320);  // a reset mouse stands in the centre
  EXPECT_EQ(screen.mouseY(), 175);
}

TEST(HeadlessScreenSound, BeepsAndDelaysAreRecorded) {
  HeadlessScreen screen;
  screen.Beep(1000, 100);
  screen.Delay(250);
  // Beep and Delay are kept as values to read back: the pair passed to Beep and the milliseconds
  // delayed.
  EXPECT_EQ(screen.beeps(), (std::vector<BeepRecord>{{1000, 100}}));
  EXPECT_EQ(screen.delayedMs(), 250);
}

TEST(TheScreen, ScopeInstallsAndRestores) {
  HeadlessScreen outer;
  HeadlessScreen inner;
  ScreenScope outerScope(outer);
  {
    // ScreenScope installs its screen as TheScreen while it lives and restores the previous one
    // when destroyed, so scopes nest.
    ScreenScope innerScope(inner);
    EXPECT_EQ(&TheScreen(), &inner);
  }
  EXPECT_EQ(&TheScreen(), &outer);
}

}  // namespace
}  // namespace qv

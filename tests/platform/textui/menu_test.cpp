// Menus and the status line, driven by keys and clicks.
#include "platform/textui/menu.h"

#include "tui_fixture.h"

namespace qv::tui {
namespace {

constexpr Command kCmLoad = 101;
constexpr Command kCmScanOpp = 133;
constexpr Command kCmEvening = 131;
constexpr Command kCmMorning = 129;
constexpr Command kCmAbout = 143;

// Scan Oppositions and Zoom share F5, and Scan Oppositions comes first in menu order; the shortcut
// tests below rely on that order.
std::vector<MenuItem> TestMenus() {
  return {
      MenuItem::Submenu("~F~ile", {MenuItem::Command("~L~oad Image...", kCmLoad, "Alt+L", AltLetterKey('L')),
                                   MenuItem::Separator(),
                                   MenuItem::Command("E~x~it", kCmQuit, "Alt+X", AltLetterKey('X'))}),
      MenuItem::Submenu("~E~phem",
                        {MenuItem::Submenu("~C~alculate Ephemeris...",
                                           {MenuItem::Command("~E~vening Twilight...", kCmEvening),
                                            MenuItem::Command("~M~orning Twilight...", kCmMorning)}),
                         MenuItem::Command("~S~can Oppositions", kCmScanOpp, "F5", FunctionKey(5))}),
      MenuItem::Submenu("~W~indows", {MenuItem::Command("~Z~oom", kCmZoom, "F5", FunctionKey(5)),
                                      MenuItem::Command("~N~ext", kCmNext, "F6", FunctionKey(6))}),
      MenuItem::Submenu("~H~elp", {MenuItem::Command("~A~bout...", kCmAbout)}),
  };
}

class MenuTest : public TuiTest {
 protected:
  MenuTest() { app.SetMenuBar(TestMenus()); }
  // Alt+X is queued after everything else, so Run ends only once the earlier input is taken;
  // ScriptUsedUp then checks that nothing queued was left over.
  void RunUntilExit() {
    Key(AltLetterKey('X'));
    EXPECT_EQ(app.Run(), kCmQuit);
    EXPECT_TRUE(screen.ScriptUsedUp());
  }
  RecordingApp app;
};

TEST(MenuShortcut, FirstEnabledItemInMenuOrderWins) {
  const auto menus = TestMenus();
  auto all = [](Command) { return true; };
  EXPECT_EQ(FindShortcut(menus, FunctionKey(5), all), kCmScanOpp);
  auto scanDisabled = [](Command c) { return c != kCmScanOpp; };
  // With Scan Oppositions disabled, the search goes past it to Zoom, the next F5 item in menu
  // order. With nothing enabled, or with no item bound to the key, it gives kCmNone.
  EXPECT_EQ(FindShortcut(menus, FunctionKey(5), scanDisabled), kCmZoom);
  auto noneEnabled = [](Command) { return false; };
  EXPECT_EQ(FindShortcut(menus, FunctionKey(5), noneEnabled), kCmNone);
  EXPECT_EQ(FindShortcut(menus, FunctionKey(7), all), kCmNone);
}

TEST_F(MenuTest, BarShowsTheMenusWithoutTheirMarks) {
  app.Repaint();
  // Each name is preceded by two spaces and shown without its tildes; the 27-character slice cuts
  // Help after "Hel".
  EXPECT_EQ(Row(0).substr(0, 27), "  File  Ephem  Windows  Hel");
  // Column 2 is the F of File, its hotkey letter, which takes the shortcut colour while the rest
  // of the name stays normal.
  EXPECT_EQ(screen.GetCell(2, 0).attribute, AppColours::kMenuShortcut);  // F
  EXPECT_EQ(screen.GetCell(3, 0).attribute, AppColours::kMenuNormal);    // i
}

TEST_F(MenuTest, F10ArrowsAndEnterChooseAnItem) {
  Key(FunctionKey(10));
  Key(ExtendedKey(scancode::kDown));  // opens File
  Later([&] {
    // Row 0 is the bar and row 1 the box's top frame, so the first item sits on row 2.
    EXPECT_TRUE(Shows("│ Load Image...  Alt+L │")) << Row(2);
    EXPECT_TRUE(Shows("├"));  // the separator
  });
  Key(ExtendedKey(scancode::kRight));  // Ephem, open
  Key(ExtendedKey(scancode::kDown));   // Scan Oppositions
  Key(CharacterKey('\r'));
  RunUntilExit();
  EXPECT_EQ(app.commands, (std::vector<Command>{kCmScanOpp}));
}

TEST_F(MenuTest, HotkeysOpenMenusAndSubmenusAndChooseItems) {
  Key(AltLetterKey('E'));
  // Inside an open menu the plain letter, typed in lower case, is enough to pick an item or open a
  // submenu.
  Key(TypedKey('c'));  // opens the submenu
  Later([&] { EXPECT_TRUE(Shows("Morning Twilight...")); });
  Key(TypedKey('m'));
  Key(AltLetterKey('H'));
  Key(TypedKey('a'));
  RunUntilExit();
  EXPECT_EQ(app.commands, (std::vector<Command>{kCmMorning, kCmAbout}));
}

TEST_F(MenuTest, EscClosesOneLevelAtATime) {
  Key(AltLetterKey('F'));
  Key(CharacterKey(27));
  Later([&] { EXPECT_FALSE(Shows("Load Image")); });
  Key(CharacterKey(27));  // leaves the bar
  RunUntilExit();
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(MenuTest, MouseOpensAMenuAndClicksAnItem) {
  app.Repaint();
  const int helpColumn = ColumnOf(0, "Help");
  screen.QueueClick(helpColumn, 0);
  Later([&] { EXPECT_TRUE(Shows("About...")); });
  // The box opens under the menu's name; its first item is on row 2.
  screen.QueueClick(helpColumn + 1, 2);
  RunUntilExit();
  EXPECT_EQ(app.commands, (std::vector<Command>{kCmAbout}));
}

TEST_F(MenuTest, ClickOutsideClosesTheMenu) {
  app.Repaint();
  // Column 2 of row 0 is on File's name, so this click opens that menu; the second click lands far
  // from its box and closes it.
  screen.QueueClick(2, 0);
  screen.QueueClick(60, 12);
  Later([&] { EXPECT_FALSE(Shows("Load Image")); });
  RunUntilExit();
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(MenuTest, AKeyBoundToTwoItemsRunsTheFirstEnabledOne) {
  // Zoom has no window to work on here, so the command reaches the application.
  Key(FunctionKey(5));
  // The check runs once the first F5 has been taken, so only the second F5 sees Scan Oppositions
  // disabled.
  Later([] { DisableCommand(kCmScanOpp); });
  Key(FunctionKey(5));
  RunUntilExit();
  EXPECT_EQ(app.commands, (std::vector<Command>{kCmScanOpp, kCmZoom}));
}

TEST_F(MenuTest, DisabledCommandIsGreyedAndNeitherRunsByShortcutNorFromTheMenu) {
  DisableCommand(kCmLoad);
  Key(AltLetterKey('L'));  // its shortcut
  Key(AltLetterKey('F'));
  Later([&] {
    const int row = RowOf("Load Image...");
    ASSERT_GE(row, 0);
    const int column = ColumnOf(row, "Load");
    // Load is the first item, so it is both highlighted and greyed and takes the selected-disabled
    // colour.
    EXPECT_EQ(screen.GetCell(column, row).attribute, AppColours::kMenuSelectedDisabled);
  });
  Key(CharacterKey('\r'));  // on the greyed item: nothing
  Key(TypedKey('l'));       // its hotkey: nothing
  Key(CharacterKey(27));
  Key(CharacterKey(27));
  RunUntilExit();
  EXPECT_TRUE(app.commands.empty());
  // Load is enabled again so that whatever runs after this test finds it enabled.
  EnableCommand(kCmLoad);
}

TEST_F(MenuTest, StatusLineShowsKeysAndSendsTheirCommands) {
  // The F10 entry has empty text, so it binds the key without taking room on the line; row 24
  // starts with Alt+L.
  app.SetStatusLine({{"", FunctionKey(10), kCmMenu},
                     {"~Alt+L~ Load Image", AltLetterKey('L'), kCmLoad},
                     {"~Alt+X~ Exit", AltLetterKey('X'), kCmQuit}});
  app.Repaint();
  EXPECT_EQ(Row(24).substr(0, 30), " Alt+L Load Image  Alt+X Exit ");
  // The click at column 3 falls on the Alt+L item. It is queued now but only read during Run,
  // after Load is enabled again, so Load is the one command sent.
  screen.QueueClick(3, 24);
  DisableCommand(kCmLoad);
  app.Repaint();
  // Column 1 is the A of Alt+L, greyed while Load is disabled.
  EXPECT_EQ(screen.GetCell(1, 24).attribute, AppColours::kMenuDisabled);
  EnableCommand(kCmLoad);
  RunUntilExit();
  EXPECT_EQ(app.commands, (std::vector<Command>{kCmLoad}));
}

}  // namespace
}  // namespace qv::tui

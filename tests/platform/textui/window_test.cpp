// Windows on the desktop: frames, numbers, moving, resizing, zooming, tiling, cascading,
// closing and selecting, by keys and by the mouse.
#include "platform/textui/window.h"

#include "platform/textui/menu.h"
#include "tui_fixture.h"

namespace qv::tui {
namespace {

class WindowTest : public TuiTest {
 protected:
  // Ctrl+F5 and F5 are separate shortcuts here because an extended key with Ctrl has its own scan
  // code.
  WindowTest() {
    app.SetMenuBar({MenuItem::Submenu(
        "~W~indows", {MenuItem::Command("~R~esize/move", kCmResize, "Ctrl+F5", FunctionKey(5, kCtrl)),
                      MenuItem::Command("~Z~oom", kCmZoom, "F5", FunctionKey(5)),
                      MenuItem::Command("~N~ext", kCmNext, "F6", FunctionKey(6)),
                      MenuItem::Command("~C~lose", kCmClose, "Alt+F3", FunctionKey(3, kAlt)),
                      MenuItem::Command("~T~ile", kCmTile), MenuItem::Command("C~a~scade", kCmCascade)})});
  }
  // Each window is handed to the application, which takes ownership; the returned pointer is only
  // for checks.
  Window* Open(const Rect& r, const std::string& title, int number) {
    return app.InsertWindow(std::make_unique<Window>(r, title, number));
  }
  void RunUntilExit() {
    Key(AltLetterKey('X'));
    EXPECT_EQ(app.Run(), kCmQuit);
    EXPECT_TRUE(screen.ScriptUsedUp());
  }
  RecordingApp app;
};

TEST_F(WindowTest, FrameShowsTitleNumberAndIconsOfTheActiveWindow) {
  Window* first = Open(Rect(0, 0, 30, 8), "First", 1);
  Open(Rect(10, 4, 40, 12), "Second", 2);
  app.Repaint();
  // Desktop row 0 is screen row 1. The passive window: single line, no icons.
  EXPECT_EQ(Row(1).substr(0, 0 + 3 * 30).find("┌"), 0u);
  EXPECT_NE(Row(1).find(" First "), std::string::npos);
  EXPECT_NE(Row(1).find("1─┐"), std::string::npos);
  // The active one: double line, close icon, number, zoom icon.
  EXPECT_NE(Row(5).find("╔═[■]"), std::string::npos);
  EXPECT_NE(Row(5).find(" Second "), std::string::npos);
  EXPECT_NE(Row(5).find("2═[↑]═╗"), std::string::npos);
  EXPECT_FALSE(first->active());
  // Screen cell (10, 5) is Second's top-left corner: x 10, and desktop row 4 plus one for the menu
  // bar.
  EXPECT_EQ(screen.GetCell(10, 5).attribute, SchemeOf(WindowPalette::kBlue).frameActive);
}

TEST_F(WindowTest, AltDigitSelectsTheWindowWithThatNumber) {
  Window* one = Open(Rect(0, 0, 30, 8), "One", 1);
  Window* two = Open(Rect(5, 2, 35, 10), "Two", 2);
  Open(Rect(10, 4, 40, 12), "Three", 3);
  Key(AltDigitKey(2));
  Later([&] {
    EXPECT_TRUE(two->active());
    // Selecting a window also moves it to the end of the desktop's views, on top of the others.
    EXPECT_EQ(app.desktop().views().back(), two);
  });
  Key(AltDigitKey(1));
  Later([&] { EXPECT_TRUE(one->active()); });
  RunUntilExit();
}

TEST_F(WindowTest, F6GoesThroughTheWindowsInTurn) {
  Window* one = Open(Rect(0, 0, 30, 8), "One", 1);
  Window* two = Open(Rect(5, 2, 35, 10), "Two", 2);
  Window* three = Open(Rect(10, 4, 40, 12), "Three", 3);
  // Three, inserted last, starts active; F6 goes to Two, then to One, then wraps back to Three.
  Key(FunctionKey(6));
  Later([&] { EXPECT_TRUE(two->active()); });
  Key(FunctionKey(6));
  Later([&] { EXPECT_TRUE(one->active()); });
  Key(FunctionKey(6));
  Later([&] { EXPECT_TRUE(three->active()); });
  RunUntilExit();
}

TEST_F(WindowTest, WindowThatCannotBeSelectedNeverTakesTheFocus) {
  Window* status = Open(Rect(0, 14, 80, 22), "Status", 0);
  status->SetSelectable(false);
  Window* one = Open(Rect(0, 0, 30, 8), "One", 1);
  EXPECT_TRUE(one->active());
  // Column 40 on screen row 18 is desktop row 17, within the status window's rows 14 to 21.
  screen.QueueClick(40, 18);  // inside the status window
  Key(FunctionKey(6));
  Later([&] {
    EXPECT_TRUE(one->active());
    EXPECT_FALSE(status->active());
  });
  RunUntilExit();
}

TEST_F(WindowTest, PassiveFrameCanTakeTheActiveColourForAWholeScheme) {
  Window* w = Open(Rect(0, 0, 30, 8), "Grey", 0);
  (void)w;
  auto* other = app.InsertWindow(std::make_unique<Window>(Rect(0, 10, 30, 18), "Cyan", 0, WindowPalette::kCyan));
  (void)other;
  ColourScheme& blue = SchemeOf(WindowPalette::kBlue);
  blue.framePassive = blue.frameActive;
  app.Repaint();
  // Cell (0, 1) is Grey's corner. Grey is passive because Cyan was inserted after it, yet after
  // the change above it shows the blue scheme's active colour.
  EXPECT_EQ(screen.GetCell(0, 1).attribute, blue.frameActive);
  // Cell (0, 11) is Cyan's corner, on desktop row 10.
  EXPECT_EQ(screen.GetCell(0, 11).attribute, SchemeOf(WindowPalette::kCyan).frameActive);
}

TEST_F(WindowTest, ZoomFillsTheDesktopAndZoomAgainGoesBack) {
  Window* w = Open(Rect(5, 3, 35, 11), "Zoomed", 1);
  app.SetMenuBar({MenuItem::Submenu("~W~indows", {MenuItem::Command("~Z~oom", kCmZoom, "F5", FunctionKey(5))})});
  Key(FunctionKey(5));
  Later([&] {
    // The desktop spans all 80 columns and the 23 rows between the menu bar and the status line.
    EXPECT_EQ(w->bounds(), Rect(0, 0, 80, 23));
    EXPECT_NE(Row(1).find("╔═[■]"), std::string::npos);
    // While the window is zoomed, its zoom icon shows [↕] instead of [↑].
    EXPECT_NE(Row(1).find("[↕]═╗"), std::string::npos);
  });
  Key(FunctionKey(5));
  Later([&] { EXPECT_EQ(w->bounds(), Rect(5, 3, 35, 11)); });
  RunUntilExit();
}

TEST_F(WindowTest, ClickOnTheZoomIconZooms) {
  Window* w = Open(Rect(5, 3, 35, 11), "Zoomed", 1);
  // The right edge 35 is exclusive, so [↑]═╗ fills columns 30 to 34 and column 31 hits the arrow;
  // screen row 4 is the frame's desktop row 3.
  screen.QueueClick(35 - 4, 4);
  Later([&] { EXPECT_EQ(w->bounds(), Rect(0, 0, 80, 23)); });
  RunUntilExit();
}

TEST_F(WindowTest, CtrlF5MovesWithArrowsAndResizesWithShiftArrows) {
  Window* w = Open(Rect(5, 3, 35, 11), "Moved", 1);
  Key(FunctionKey(5, kCtrl));
  Key(ExtendedKey(scancode::kRight));
  Key(ExtendedKey(scancode::kRight));
  Key(ExtendedKey(scancode::kDown));
  Key(ExtendedKey(scancode::kRight, kShiftLeft));
  Key(ExtendedKey(scancode::kUp, kShiftLeft));
  Key(CharacterKey('\r'));
  // Two Rights and a Down move (5, 3, 35, 11) to (7, 4, 37, 12). Shift+Right then widens the right
  // edge to 38, and Shift+Up raises the bottom to 11.
  Later([&] { EXPECT_EQ(w->bounds(), Rect(7, 4, 38, 11)); });
  // Esc puts it back where it was before Ctrl+F5.
  Key(FunctionKey(5, kCtrl));
  Key(ExtendedKey(scancode::kLeft));
  Key(CharacterKey(27));
  Later([&] { EXPECT_EQ(w->bounds(), Rect(7, 4, 38, 11)); });
  RunUntilExit();
}

TEST_F(WindowTest, DraggingTheTitleLineMovesAndTheCornerResizes) {
  Window* w = Open(Rect(5, 3, 35, 11), "Dragged", 1);
  // Screen row = desktop row + 1.
  screen.QueueMouse({MouseAction::kDown, 15, 4, kLeftButton, kLeftButton});
  screen.QueueMouse({MouseAction::kMove, 25, 6, kLeftButton});
  screen.QueueMouse({MouseAction::kUp, 25, 6, 0, kLeftButton});
  Later([&] { EXPECT_EQ(w->bounds(), Rect(15, 5, 45, 13)); });
  // Bottom-right corner now at (44, 12) desktop = (44, 13) on the screen.
  Later([&] {
    screen.QueueMouse({MouseAction::kDown, 44, 13, kLeftButton, kLeftButton});
    screen.QueueMouse({MouseAction::kMove, 50, 16, kLeftButton});
    screen.QueueMouse({MouseAction::kUp, 50, 16, 0, kLeftButton});
    // The corner goes from (44, 12) to desktop (50, 15), so the exclusive right and bottom become
    // 51 and 16.
    screen.QueueAction([&] { EXPECT_EQ(w->bounds(), Rect(15, 5, 51, 16)); });
    screen.QueueKey(AltLetterKey('X'));
  });
  // Alt+X is queued inside the action above, so Run is called directly rather than through
  // RunUntilExit.
  EXPECT_EQ(app.Run(), kCmQuit);
}

TEST_F(WindowTest, TileSharesTheDesktopAndCascadeStacks) {
  Window* one = Open(Rect(0, 0, 20, 6), "One", 1);
  Window* two = Open(Rect(0, 0, 20, 6), "Two", 2);
  Window* three = Open(Rect(0, 0, 20, 6), "Three", 3);
  Key(AltLetterKey('W'));
  Key(TypedKey('t'));
  Later([&] {
    // Two columns: the top window (Three) at the top left, then Two below it, One at the right.
    EXPECT_EQ(three->bounds(), Rect(0, 0, 40, 11));
    EXPECT_EQ(two->bounds(), Rect(0, 11, 40, 23));
    EXPECT_EQ(one->bounds(), Rect(40, 0, 80, 23));
  });
  Key(AltLetterKey('W'));
  Key(TypedKey('a'));
  Later([&] {
    EXPECT_EQ(one->bounds(), Rect(0, 0, 80, 23));
    EXPECT_EQ(two->bounds(), Rect(1, 1, 80, 23));
    EXPECT_EQ(three->bounds(), Rect(2, 2, 80, 23));
    // Cascade offsets each window by one cell from One at the origin and keeps the top one, Three,
    // active.
    EXPECT_TRUE(three->active());
  });
  RunUntilExit();
}

TEST_F(WindowTest, AltF3AndTheCloseIconCloseWindows) {
  Open(Rect(0, 0, 30, 8), "One", 1);
  Open(Rect(10, 4, 40, 12), "Two", 2);
  Key(FunctionKey(3, kAlt));
  Later([&] {
    EXPECT_EQ(app.desktop().Windows().size(), 1u);
    EXPECT_FALSE(Shows("Two"));
    EXPECT_NE(Row(1).find("╔═[■]"), std::string::npos);  // One is active now
  });
  // Screen row 1 is One's top frame, and ╔═[■] puts the close icon at column 3.
  screen.QueueClick(3, 1);
  Later([&] { EXPECT_TRUE(app.desktop().Windows().empty()); });
  RunUntilExit();
}

TEST_F(WindowTest, WindowWithoutCloseFlagIgnoresAltF3) {
  Window* w = Open(Rect(0, 0, 30, 8), "Kept", 0);
  // Only kWindowMove is set, so the window has no close icon and Alt+F3 doesn't close it.
  w->SetFlags(kWindowMove);
  Key(FunctionKey(3, kAlt));
  Later([&] {
    EXPECT_EQ(app.desktop().Windows().size(), 1u);
    EXPECT_EQ(Row(1).find("[■]"), std::string::npos);
  });
  RunUntilExit();
  // The command reached the application, as nobody took it.
  EXPECT_EQ(app.commands, (std::vector<Command>{kCmClose}));
}

}  // namespace
}  // namespace qv::tui

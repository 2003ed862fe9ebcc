// The status window, the progress window and the clock, drawn on the headless screen.
#include "app/shell/clock_view.h"
#include "app/shell/desktop_shell_services.h"
#include "app/shell/file_window.h"
#include "app/shell/status_win.h"
#include "core/progress_window.h"
#include "graphics/graph_app.h"
#include "shell_fixture.h"

namespace qv {
namespace {

// Puts a status window over the whole desktop extent of a recording app; Show passes a message to
// UpDate and repaints, so the rows can be read.
class StatusWindowTest : public ShellTest {
 protected:
  StatusWindowTest() { status = app.InsertWindow(std::make_unique<TStatusWin>(app.desktop().extent())); }
  void Show(const std::string& message) {
    status->UpDate(message);
    app.Repaint();
  }
  tui::RecordingApp app;
  TStatusWin* status;
};

TEST_F(StatusWindowTest, NothingLoaded) {
  Show("");
  EXPECT_TRUE(ShowsAt(18, 4, "Image:    None          Color Table: Standard      Display Binning: None   "))
      << Row(18);
  EXPECT_TRUE(ShowsAt(19, 4, "Elements: None          Catalogue:   GSC           Stars selected:     0 "))
      << Row(19);
}

// The status line names the file, not the path; the catalogue pattern *A2* reads as USNO-A2.0,
// binning 2 as 2x2, and the mark after the table name comes from the negative image.
TEST_F(StatusWindowTest, ShowsWhatTheGlobalsHold) {
  LoadSampleState();
  InitData.StarCatalog = "*A2*";
  Show("");
  EXPECT_TRUE(ShowsAt(18, 4, "Image:    M42.FIT       Color Table: RAINBOW.TBLⁿ  Display Binning:  2x2 "))
      << Row(18);
  EXPECT_TRUE(ShowsAt(19, 4, "Elements: COMETS.ELM    Catalogue:   USNO-A2.0     Stars selected:     5 "))
      << Row(19);
}

// Blanks around a message are dropped and the rest of the line cleared: Done. takes five columns
// from column 4, 70 blanks follow, and the frame stands in column 79.
TEST_F(StatusWindowTest, AShorterMessageLeavesNothingOfALongerOne) {
  Show("Reference stars selected from the Guide Star Catalog");
  EXPECT_TRUE(ShowsAt(21, 4, "Reference stars selected from the Guide Star Catalog")) << Row(21);
  Show("   Done.  ");
  EXPECT_TRUE(ShowsAt(21, 4, "Done." + std::string(70, ' ') + "│")) << Row(21);
}

// The window cannot be selected and its only flag is kWindowMove; a file window's bottom bound
// equals the status window's top, so row 16 still shows Status.
TEST_F(StatusWindowTest, NeverTakesTheFocusAndIsFramedInTheActiveColour) {
  Show("");
  EXPECT_FALSE(status->selectable());
  EXPECT_NE(app.desktop().current(), status);
  EXPECT_EQ(screen.GetCell(0, 16).attribute, tui::SchemeOf(tui::WindowPalette::kBlue).frameActive);
  EXPECT_EQ(status->flags(), tui::kWindowMove);
  // A file window leaves it uncovered.
  testing::TempDir files;
  auto* window = app.InsertWindow(std::make_unique<TFileWindow>(files.Write("a.txt", "x"), TPrinterCodes{}));
  app.Repaint();
  EXPECT_EQ(window->bounds().b.y, status->bounds().a.y);
  EXPECT_NE(Row(16).find("Status"), std::string::npos);
}

// Installs desktop shell services for the lifetime of each test.
class ProgressTest : public ShellTest {
 protected:
  tui::RecordingApp app;
  DesktopShellServices shell;
  ScopedShellServices installed{shell};
};

// The bar is 25 cells, so 0.4 gives 10 full and 15 shaded; the title stands on row 5, with the
// message, bar and scale two to four rows below, and the box disappears when the window is
// destroyed.
TEST_F(ProgressTest, TheBarShowsThePartDone) {
  struct Case {
    float fraction;
    std::string bar;
  };
  const std::string full = "█", shade = "░";
  const auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  const Case cases[] = {{0.4f, repeat(full, 10) + repeat(shade, 15)},
                        {0.0f, repeat(shade, 25)},
                        {1.0f, repeat(full, 25)}};
  {
    ProgressWindow window;
    for (const Case& c : cases) {
      window.UpDate(c.fraction, "Reading Image...");
      const int title = RowOf("Progress");
      ASSERT_GE(title, 0) << Screen();
      EXPECT_EQ(title, 5);
      EXPECT_NE(Row(title + 2).find("Reading Image..."), std::string::npos);
      EXPECT_NE(Row(title + 3).find(c.bar), std::string::npos) << Row(title + 3);
      EXPECT_NE(Row(title + 4).find("0                      100"), std::string::npos);
    }
  }
  EXPECT_FALSE(Shows("Progress"));
}

// At fixes only the time of day, updates the clock view in columns 74 to 79, and repaints.
class ClockTest : public ShellTest {
 protected:
  void At(int hour, int minute, int second) {
    DateTime moment;
    moment.hour = hour;
    moment.minute = minute;
    moment.second = second;
    Clock::Fix(moment);
    clock->Update();
    app.Repaint();
  }
  tui::RecordingApp app;
  TClockView* clock = app.Add<TClockView>(tui::Rect(74, 0, 80, 1));
};

// An odd second puts a blank in place of the colon, so the colon blinks; a one-digit hour gets a
// leading blank.
TEST_F(ClockTest, TheColonBlinksWithTheSeconds) {
  At(9, 5, 7);
  EXPECT_EQ(Row(0).substr(74), " 9 05 ");
  At(9, 5, 8);
  EXPECT_EQ(Row(0).substr(74), " 9:05 ");
  At(23, 59, 58);
  EXPECT_EQ(Row(0).substr(74), "23:59 ");
}

// While the graphics screen is started the clock keeps its last text, 9 05 even at 10:00:00; after
// GraphAppDone it updates again.
TEST_F(ClockTest, StandsStillWhileTheGraphicsScreenIsShown) {
  At(9, 5, 7);
  ASSERT_TRUE(GraphAppInit(VGA, GraphModeFor(0, true)));
  ASSERT_TRUE(GraphicsStart());
  At(10, 0, 0);
  EXPECT_EQ(clock->timeText(), " 9 05");
  GraphAppDone();
  At(10, 0, 2);
  EXPECT_EQ(clock->timeText(), "10:00");
}

}  // namespace
}  // namespace qv

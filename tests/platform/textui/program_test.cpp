// The application loop: idle processing, suspend and resume around the graphics screen, the
// DOS shell, and a scroller in a window.
#include <cstdlib>

#include "platform/textui/scroller.h"
#include "platform/textui/window.h"
#include "tui_fixture.h"

namespace qv::tui {
namespace {

class ProgramTest : public TuiTest {};

class IdleCountingApp : public RecordingApp {
 public:
  void Idle() override { ++idleCalls; }
  int idleCalls = 0;
};

TEST_F(ProgramTest, IdleRunsBetweenEvents) {
  IdleCountingApp app;
  Key(CharacterKey('a'));
  screen.QueueUntilWait();
  Key(AltLetterKey('X'));
  app.Run();
  EXPECT_GE(app.idleCalls, 1);
}

TEST_F(ProgramTest, IdleRunsRepeatedlyWithAnIntervalWhileNothingArrives) {
  IdleCountingApp app;
  app.SetIdleInterval(50);
  // With nothing queued the loop keeps calling Idle, waiting 50 ms each time, until the
  // headless screen runs out of patience.
  screen.SetIdlePollLimit(30);
  EXPECT_THROW(app.Run(), HeadlessInputExhausted);
  EXPECT_GE(app.idleCalls, 5);
  EXPECT_GE(screen.delayedMs(), 50 * (app.idleCalls - 1));
}

TEST_F(ProgramTest, SuspendLeavesTheScreenToGraphicsAndResumeRedrawsTheDesktop) {
  constexpr Command kCmShowImage = 107;
  struct GraphicsApp : RecordingApp {
    bool HandleEvent(const UiEvent& event) override {
      if (event.IsCommand(kCmShowImage)) {
        Suspend();
        TheScreen().EnterGraphicsMode(GraphicsMode::kVga640x350);
        // The command reads the screen's queue itself; Esc ends it.
        while (TheScreen().ReadKey().character != 27) {
        }
        keysSeenByGraphics = true;
        Resume();
        return true;
      }
      return RecordingApp::HandleEvent(event);
    }
    bool keysSeenByGraphics = false;
  } app;
  app.SetStatusLine({{"~Alt+I~ Image", AltLetterKey('I'), kCmShowImage}, {"", AltLetterKey('X'), kCmQuit}});
  app.InsertWindow(std::make_unique<Window>(Rect(2, 2, 40, 10), "Status", 0));
  Key(AltLetterKey('I'));
  Later([&] {
    EXPECT_TRUE(screen.InGraphicsMode());
    EXPECT_TRUE(app.suspended());
    // Whatever scribbles on the text cells meanwhile is painted over on resume.
    for (int row = 0; row < kTextRows; ++row) {
      for (int column = 0; column < kTextColumns; ++column) screen.PutCell(column, row, {'#', 0x07});
    }
  });
  Key(CharacterKey('x'));  // read by the graphics loop, not by the framework
  Key(CharacterKey(27));
  Later([&] {
    EXPECT_FALSE(screen.InGraphicsMode());
    EXPECT_FALSE(app.suspended());
    EXPECT_EQ(Row(24).substr(0, 14), " Alt+I Image  ");
    EXPECT_NE(Row(3).find("Status"), std::string::npos);
    EXPECT_EQ(Row(12).find("░░░"), 0u);
    EXPECT_FALSE(Shows("#"));
  });
  Key(AltLetterKey('X'));
  app.Run();
  EXPECT_TRUE(app.keysSeenByGraphics);
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(ProgramTest, DosShellRunsTheUserShellAndComesBack) {
  RecordingApp app;
  const char* saved = std::getenv("SHELL");
  const std::string previous = saved ? saved : "";
  ::setenv("SHELL", "/bin/true", 1);
  app.DosShell();
  if (saved) ::setenv("SHELL", previous.c_str(), 1);
  else ::unsetenv("SHELL");
  EXPECT_FALSE(app.suspended());
  EXPECT_EQ(Row(1).find("░░░"), 0u);
}

// A scroller that shows numbered lines, as a text file window does.
class NumberedLines : public Scroller {
 public:
  using Scroller::Scroller;
  void Draw(Canvas& canvas) override {
    for (int row = 0; row < height(); ++row) {
      const std::string line = "line " + std::to_string(delta().y + row) + " " + std::string(100, 'x') + "end";
      canvas.Fill(Rect(0, row, width(), row + 1), ' ', scheme().scrollerNormal);
      if (delta().x < static_cast<int>(line.size())) canvas.Text(0, row, line.substr(delta().x), scheme().scrollerNormal);
    }
  }
};

TEST_F(ProgramTest, ScrollerInAWindowScrollsByKeysAndGrowsWithIt) {
  RecordingApp app;
  auto window = std::make_unique<Window>(Rect(0, 0, 40, 12), "Text", 1);
  auto* vertical = window->StandardScrollBar(true);
  auto* horizontal = window->StandardScrollBar(false);
  EXPECT_EQ(vertical->bounds(), Rect(39, 1, 40, 11));
  EXPECT_EQ(horizontal->bounds(), Rect(2, 11, 38, 12));
  auto* text = window->Add<NumberedLines>(Rect(1, 1, 39, 11), horizontal, vertical);
  text->SetLimit(111, 50);  // "line 40 " + 100 x + "end"
  Window* w = app.InsertWindow(std::move(window));
  text->Select();
  Key(ExtendedKey(scan::kDown));
  Key(ExtendedKey(scan::kPgDn));
  Later([&] {
    EXPECT_EQ(text->delta().y, 1 + 9);
    EXPECT_NE(Row(2).find("║line 10 x"), std::string::npos);
  });
  Key(ExtendedKey(scan::kCtrlPgDn));
  Key(ExtendedKey(scan::kEnd));
  Later([&] {
    EXPECT_EQ(text->delta(), (Point{111 - 38, 50 - 10}));
    EXPECT_NE(Row(2).find("xxend"), std::string::npos);
  });
  Key(FunctionKey(5));  // zoom (the recording app has no menu: the status line has no F5)
  Later([&] {
    w->Zoom();
    EXPECT_EQ(text->bounds(), Rect(1, 1, 79, 22));
    EXPECT_EQ(vertical->bounds(), Rect(79, 1, 80, 22));
    EXPECT_EQ(text->delta().y, 50 - 21);
  });
  Key(AltLetterKey('X'));
  app.Run();
}

// A window that could not be built says so when asked.
class RefusingWindow : public Window {
 public:
  RefusingWindow() : Window(Rect(0, 0, 20, 6), "Refused") {}
  bool Valid(Command command) override { return command != kCmValid && Window::Valid(command); }
};

TEST_F(ProgramTest, ValidViewDropsAViewThatRefuses) {
  RecordingApp app;
  EXPECT_EQ(Program::ValidView(std::make_unique<RefusingWindow>()), nullptr);
  EXPECT_NE(Program::ValidView(std::make_unique<Window>(Rect(0, 0, 20, 6), "Fine")), nullptr);
}


TEST_F(ProgramTest, CommandsPostedWhileIdleArriveAlsoWithAnIdleInterval) {
  struct PostingApp : RecordingApp {
    void Idle() override { PostCommand(++idleCalls == 1 ? Command{200} : kCmQuit); }
    int idleCalls = 0;
  } app;
  app.SetIdleInterval(10);
  screen.SetIdlePollLimit(1000);
  app.Run();
  EXPECT_EQ(app.commands, (std::vector<Command>{200}));
}

}  // namespace
}  // namespace qv::tui

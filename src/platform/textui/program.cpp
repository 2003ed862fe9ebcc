/*
 * Sets up the application as the root group over the whole text screen: a menu bar on the top row,
 * a status line on the bottom row and a desktop between. For its lifetime it is the installed
 * event loop and the current program, and the destructor restores the previous loop and message
 * box hooks. NextEvent merges posted commands, screen events and idle work. Repaint draws
 * everything, menus last, then places the cursor. ExecView runs a group modally on the desktop,
 * and Suspend and Resume bracket a shell run.
 */
#include "platform/textui/program.h"

#include <cstdio>

#include "platform/host/process.h"
#include "platform/textui/message_box.h"
#include "platform/textui/command_set.h"

namespace qv::tui {

namespace {
// Set by the constructor and cleared by the destructor; Program::Current returns it, and
// MessageBox needs it.
Program* currentProgram = nullptr;
}  // namespace

Program::Program()
    : Group(Rect(0, 0, kTextColumns, kTextRows)), screen_(TheScreen()), previousLoop_(CurrentEventLoop()) {
  EnableAllCommands();
  ResetSchemes();
  SetSelectable(true);
  desktop_ = Add<Desktop>(Rect(0, 1, kTextColumns, kTextRows - 1));
  menuBar_ = Add<MenuBar>(Rect(0, 0, kTextColumns, 1), std::vector<MenuItem>{});
  statusLine_ = Add<StatusLine>(Rect(0, kTextRows - 1, kTextColumns, kTextRows), std::vector<StatusItem>{});
  currentProgram = this;
  // Work below the framework tells its failures in this application's boxes.
  previousBoxes_ = SetDesktopMessageBoxes({&ErrorBox, &WarningBox});
  InstallEventLoop(this);
  screen_.ShowMouse();
}

Program::~Program() {
  InstallEventLoop(previousLoop_);
  SetDesktopMessageBoxes(previousBoxes_);
  currentProgram = nullptr;
}

Program* Program::Current() { return currentProgram; }

bool Program::HandleEvent(const UiEvent& event) {
  // Children get the event first; kCmMenu and kCmQuit are handled here only when none of them
  // takes it.
  if (Group::HandleEvent(event)) return true;
  if (event.IsCommand(kCmMenu)) {
    PostCommand(menuBar_->RunMenu(0, false));
    return true;
  }
  if (event.IsCommand(kCmQuit)) {
    EndModal(kCmQuit);
    return true;
  }
  return false;
}

UiEvent Program::NextEvent() {
  for (;;) {
    // Checked on every round: idle processing, or whatever runs while the screen is polled,
    // may post a command meanwhile.
    if (!pending_.empty()) {
      const UiEvent e = pending_.front();
      pending_.pop_front();
      return e;
    }
    std::optional<Event> raw = screen_.PollEvent();
    if (!raw) {
      Idle();
      Repaint();
      // If idle work posted a command, that command is returned before the screen is polled again.
      if (!pending_.empty()) continue;
      raw = screen_.PollEvent();
    }
    if (!raw) {
      // With an idle interval set, the loop sleeps and runs Idle again; otherwise it blocks until
      // an event arrives.
      if (idleIntervalMs_ > 0) {
        screen_.Delay(idleIntervalMs_);
        continue;
      }
      raw = screen_.WaitEvent();
    }
    const UiEvent e = UiEvent::FromScreen(*raw);
    // Pointer moves matter only while a button is held (dragging).
    if (e.kind == EventKind::kMouseMove && e.buttons == 0) continue;
    if (e.IsKey()) {
      // A status line key becomes its command before any view sees the key.
      if (const Command c = statusLine_->CommandForKey(e.key); c != kCmNone) return UiEvent::MakeCommand(c);
    }
    return e;
  }
}

void Program::Draw(Canvas& canvas) {
  Group::Draw(canvas);
  menuBar_->DrawPopups(canvas);
}

void Program::Repaint() {
  // Nothing is drawn while suspended or in graphics mode, and repainting_ stops a Repaint started
  // during drawing from nesting.
  if (suspended_ || repainting_ || screen_.InGraphicsMode()) return;
  repainting_ = true;
  Canvas canvas(screen_, extent(), Point{0, 0});
  Draw(canvas);
  if (const auto cursor = CursorPosition()) {
    screen_.SetTextCursor(cursor->x, cursor->y, CursorShape::kUnderline);
  } else {
    screen_.SetTextCursor(0, 0, CursorShape::kHidden);
  }
  repainting_ = false;
}

Command Program::ExecView(Group& view, bool centre) {
  if (centre) desktop_->Centre(view);
  // The desktop only borrows the view, and the Removal guard below takes it out again whenever
  // ExecView returns.
  desktop_->InsertBorrowed(view);
  view.Select();
  // The view leaves the desktop even when the run is cut short by an exception.
  struct Removal {
    Desktop* desktop;
    View* view;
    ~Removal() { desktop->Remove(view); }
  } removal{desktop_, &view};
  const Command result = view.Execute();
  Repaint();
  return result;
}

void Program::Suspend() {
  suspended_ = true;
  screen_.SetTextCursor(0, 0, CursorShape::kHidden);
}

void Program::Resume() {
  if (screen_.InGraphicsMode()) screen_.EnterTextMode();
  suspended_ = false;
  screen_.ShowMouse();
  Repaint();
}

void Program::WriteShellMsg() {
  if (screen_.InGraphicsMode()) screen_.EnterTextMode();
  // The whole screen is blanked, and the message goes on the top row and also to stdout.
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) screen_.PutCell(column, row, {' ', 0x07});
  }
  const std::string message = "Type EXIT to return...";
  for (std::size_t i = 0; i < message.size(); ++i) {
    screen_.PutCell(static_cast<int>(i), 0, {static_cast<unsigned char>(message[i]), 0x07});
  }
  std::printf("%s\n", message.c_str());
  std::fflush(stdout);
}

void Program::DosShell() {
  // Drawing stops before the screen is cleared for the shell. Resume then restores text mode, the
  // mouse and the full picture.
  Suspend();
  WriteShellMsg();
  RunUserShell();
  Resume();
}

}  // namespace qv::tui

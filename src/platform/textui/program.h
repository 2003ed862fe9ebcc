// The application: menu bar on the top line, desktop in between, status line on the bottom
// line, and the event loop. A program builds one, gives it its menus and status keys from
// tables, and runs it:
//
//   class MyApp : public Program {
//     bool HandleEvent(const UiEvent& e) override {
//       if (Program::HandleEvent(e)) return true;          // windows, menus, kCmQuit ...
//       if (e.IsCommand(cmLoadImage)) { LoadImage(); return true; }
//       return false;
//     }
//   };
//   MyApp app;                       // on the installed screen (TheScreen())
//   app.SetMenuBar({...});
//   app.SetStatusLine({{"~Alt+X~ Exit", AltLetterKey('X'), kCmQuit}, ...});
//   app.Run();                        // until kCmQuit
//
// Only one Program exists at a time; views reach it through the EventLoop it installs.
// Between events the loop calls Idle(). While a command shows the graphics screen it calls
// Suspend() (the framework then neither draws nor reads events; the command reads the
// screen's queue itself) and Resume() afterwards, which redraws the whole desktop.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/host/desktop_messages.h"
#include "platform/screen/screen.h"
#include "platform/textui/desktop.h"
#include "platform/textui/event_loop.h"
#include "platform/textui/group.h"
#include "platform/textui/menu_bar.h"
#include "platform/textui/status_line.h"

namespace qv::tui {

class Program : public Group, public EventLoop {
 public:
  Program();
  ~Program() override;

  // The running application, or nullptr.
  static Program* Current();

  void SetMenuBar(std::vector<MenuItem> menus) { menuBar_->SetMenus(std::move(menus)); }
  void SetStatusLine(std::vector<StatusItem> items) { statusLine_->SetItems(std::move(items)); }
  Desktop& desktop() const { return *desktop_; }
  MenuBar& menuBar() const { return *menuBar_; }
  StatusLine& statusLine() const { return *statusLine_; }

  // Runs the event loop until kCmQuit; returns kCmQuit.
  Command Run() { return Execute(); }

  // Handles what every application handles: kCmQuit ends Run. Override, calling this first.
  bool HandleEvent(const UiEvent& event) override;
  // Called between events; override for clocks and the like (call the base too).
  virtual void Idle() {}
  // With an interval (ms) the loop calls Idle about that often while waiting for input;
  // without (0, the default) it calls Idle once and then sleeps until input arrives.
  // With an interval the loop only polls, so on a HeadlessScreen the events a test queues
  // after QueueUntilWait arrive only when a command waits for input itself.
  void SetIdleInterval(int ms) { idleIntervalMs_ = ms; }

  // Runs `view` modally on the desktop (centred when asked) and takes it away again;
  // returns the command that ended it. The caller keeps owning the view.
  Command ExecView(Group& view, bool centre = true);
  // The framework's check of a view just built: the view when it agrees (Valid(kCmValid)),
  // otherwise nothing (the view is destroyed; it has told the user why, e.g. a file window
  // whose file cannot be opened).
  template <typename T>
  static std::unique_ptr<T> ValidView(std::unique_ptr<T> view) {
    if (view && !view->Valid(kCmValid)) view.reset();
    return view;
  }
  // Inserts a window into the desktop (selected, on top) and returns it.
  template <typename T>
  T* InsertWindow(std::unique_ptr<T> window) {
    return desktop_->Insert(std::move(window));
  }

  // ---- Suspend and resume around the graphics screen ------------------------------------------
  void Suspend();
  // Back to the text screen with the whole desktop redrawn.
  void Resume();
  bool suspended() const { return suspended_; }

  // The DOS shell: suspends, calls WriteShellMsg, runs the user's shell in the terminal the
  // program was started from, and resumes when the user leaves it.
  void DosShell();
  // Shown before the shell starts: by default the text screen is cleared and says how to
  // come back (also written to the terminal).
  virtual void WriteShellMsg();

  // ---- EventLoop ------------------------------------------------------------------------------
  UiEvent NextEvent() override;
  void PutEvent(const UiEvent& event) override { pending_.push_back(event); }
  void Repaint() override;

  void Draw(Canvas& canvas) override;

 private:
  Screen& screen_;
  Desktop* desktop_;
  MenuBar* menuBar_;
  StatusLine* statusLine_;
  std::deque<UiEvent> pending_;
  int idleIntervalMs_ = 0;
  bool suspended_ = false;
  bool repainting_ = false;
  EventLoop* previousLoop_;
  DesktopMessageBoxes previousBoxes_;
};

}  // namespace qv::tui

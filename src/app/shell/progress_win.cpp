/*
 * Builds the progress window and DesktopProgress, which keeps one such window on the running
 * program's desktop. Open inserts it only when a program runs and none is open, Update forwards
 * the fraction and message to it, and Close removes it. Each step repaints the screen at once.
 */
#include "app/shell/progress_win.h"

#include <memory>

#include "app/status_texts.h"
#include "platform/textui/event_loop.h"
#include "platform/textui/program.h"

namespace qv {

namespace {
constexpr int kWidth = 31;
}  // namespace

// With desktopWidth 80 the left edge is (80 - 31) / 2 = 24 and the right edge 24 + 31 = 55.
TProgressWin::TProgressWin(int desktopWidth)
    : Window(tui::Rect((desktopWidth - kWidth) / 2, 4, (desktopWidth - kWidth) / 2 + kWidth, 10), "Progress",
             0, tui::WindowPalette::kGrey) {
  SetFlags(tui::kWindowMove);
  SetTileable(false);
  Message = Add<tui::StaticText>(tui::Rect(3, 2, 29, 5), "");
  Message->ShowBuffer(&Buf);
}

void TProgressWin::UpDate(float Fraction, const std::string& Msg) {
  Buf = ProgressText(Fraction, Msg);
  Message->ShowBuffer(&Buf);
  // The work goes on without returning to the event loop, so show the bar now.
  tui::RepaintScreen();
}

void DesktopProgress::Open() {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr || window_ != nullptr) return;
  window_ = program->InsertWindow(std::make_unique<TProgressWin>(program->desktop().width()));
  tui::RepaintScreen();
}

void DesktopProgress::Update(float fraction, const std::string& message) {
  if (window_ != nullptr) window_->UpDate(fraction, message);
}

void DesktopProgress::Close() {
  if (window_ == nullptr) return;
  // With no running program the window is only forgotten, not removed from a desktop.
  if (tui::Program* program = tui::Program::Current()) program->desktop().Remove(window_);
  window_ = nullptr;
  tui::RepaintScreen();
}

}  // namespace qv

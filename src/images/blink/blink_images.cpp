// BlinkImages: the questions, the marking of the reference points, the alignment onto the
// pages and the blink loop.
#include <algorithm>
#include <optional>

#include "core/switches.h"
#include "core/shell_services.h"
#include "graphics/graph_app.h"
#include "graphics/graph_input.h"
#include "images/blink/blink_command.h"
#include "images/blink/blink_dialogs.h"
#include "images/blink/blink_frames.h"
#include "images/blink/blink_input.h"
#include "images/blink/blink_pages.h"
#include "images/camera_images.h"
#include "images/display/display_scaling.h"
#include "images/image_errors.h"
#include "platform/host/paths.h"
#include "platform/graph/graph.h"
#include "platform/screen/keys.h"
#include "platform/screen/screen.h"

namespace qv {

namespace {

constexpr int kNamesY = 15;

int Binning() { return std::max<int>(Image->Binning, 1); }

// The F-key number 5..8 of a brightness or contrast key; 0 for any other key.
int ScalingKey(const KeyEvent& key) {
  if (!key.IsExtended()) return 0;
  const int n = key.scanCode - scancode::kF1 + 1;
  return n >= 5 && n <= 8 ? n : 0;
}

// The key waiting, if any; the mouse events before it are used up.
std::optional<KeyEvent> WaitingKey(Screen& screen) {
  while (const std::optional<Event> event = screen.PollEvent()) {
    if (event->IsKey()) return event->key;
  }
  return std::nullopt;
}

// The next key, waiting for it; the mouse events before it are used up.
KeyEvent NextKey(Screen& screen) {
  for (;;) {
    const Event event = screen.WaitEvent();
    if (event.IsKey()) return event.key;
  }
}

class BlinkRun {
 public:
  explicit BlinkRun() : session_(GraphExtent) {}

  void Run() {
    session_.n = NoSVGA ? kMinBlinkFrames : NoOfImages();
    if (session_.n < kMinBlinkFrames) return;
    session_.names[0] = Image->Path;
    if (!AskBlinkFrameNames(session_)) return;
    if (!GraphicsStart()) return;
    session_.saved = Image->Param;
    session_.area = CommonArea(GraphExtent);
    session_.origin = BlinkOrigin(GraphExtent, Image->cols(), Image->rows(), Binning());
    for (int k = 1; k <= session_.n; ++k) {
      if (!MarkFrame(k)) return;
    }
    for (int k = session_.n; k >= 1; --k) {
      if (!AlignFrame(k)) return;
    }
    DrawBlinkPages(session_, graph::MaxX() / 2, kNamesY);
    Blink();
    Finish();
  }

 private:
  // Frame k loaded (frame 1 is there already), drawn at the origin, and its
  // points marked. False when the command has ended.
  bool MarkFrame(int k) {
    if (k == 1) {
      BlinkMessage message("Calculating Histogram... Please wait");
      ScalingParams(*Image, session_.Lo, session_.Hi, !ShowProgress);
      message.Remove();
    } else {
      BlinkMessage message("Loading Image " + std::to_string(k) + "... Please wait");
      const std::optional<std::vector<FrameWarning>> warnings =
          LoadBlinkFrame(session_.names[k - 1], session_.saved.Filters, session_.Lo, session_.Hi);
      // A failed reader has left the graphics screen to report it.
      if (warnings) {
        message.Remove();
        TellWarnings(session_.names[k - 1], *warnings);
      }
    }
    if (!Image->Valid) return Interrupted(k);
    graph::ClearDevice();
    if (!BlinkWork().drawShifted(*Image, session_.origin)) return Interrupted(k);
    for (int p = 1; p <= (session_.marks.TwoPoints ? kBlinkPoints : 1); ++p) {
      if (!MarkPoint(k, p)) {
        if (p == 1) return Interrupted(k);
        session_.marks.TwoPoints = false;
      }
    }
    graph::ClearDevice();
    return true;
  }

  // What Load Image tells in a box about a frame, told on the graphics screen until a key is
  // pressed, with the file's name alone so that the line fits the screen.
  static void TellWarnings(const std::string& path, const std::vector<FrameWarning>& warnings) {
    const PathParts parts = SplitPath(path);
    for (const FrameWarning& warning : warnings) {
      const std::string text = LoadedFrameWarningText(parts.name + parts.extension, warning);
      if (text.empty()) continue;
      BlinkMessage message(text + " Press any key.");
      NextKey(TheScreen());
      message.Remove();
    }
  }

  bool MarkPoint(int k, int p) {
    BlinkMessage message("Image " + std::to_string(k) +
                         (p == 1 ? ": Select 1st reference point" : ": Select 2nd reference point or press <Esc>"));
    const int b = Binning();
    const ScreenPoint o = session_.origin;
    SetMouseWin(o.x, o.y, o.x + Image->cols() / b, o.y + Image->rows() / b);
    const ScreenPoint start = k == 1 ? ScreenPoint{o.x + Image->cols() / (2 * b), o.y + Image->rows() / (2 * b)}
                                     : FirstFramePointOnScreen(session_.marks, p, o, b);
    MoveMouse(start.x, start.y);
    const bool marked = SelectPoint(o, session_.marks.At(k, p));
    message.Remove();
    return marked;
  }

  // Frame k drawn on its own page, shifted or turned onto frame 1.
  bool AlignFrame(int k) {
    graph::SetActivePage(k - 1);
    graph::ClearDevice();
    graph::SetVisualPage(k - 1);
    BlinkMessage message("Aligning Images... ");
    if (k < session_.n && !LoadBlinkFrame(session_.names[k - 1], session_.saved.Filters, session_.Lo, session_.Hi)) {
      return Interrupted(k);
    }
    const int b = Binning();
    FramePlacement& placement = session_.placements[k - 1];
    placement = PlaceFrame(session_.marks, k, session_.origin, b);
    DrawBlinkFrame(placement);
    session_.area.Include(placement.topLeft, Image->cols(), Image->rows(), b);
    message.Remove();
    return true;
  }

  // The blink loop. Clicks while blinking mean nothing and are dropped.
  void Blink() {
    Screen& screen = TheScreen();
    BlinkControl control(session_.n);
    while (!control.Ended()) {
      std::optional<KeyEvent> key = WaitingKey(screen);
      if (key || control.Stopped()) {
        if (!key && control.page() == 0) {
          key = PositionReadout(session_.origin, Image->cols(), Image->rows(), session_.area, Binning());
        } else if (!key) {
          key = NextKey(screen);
        }
        control.KeyRead(*key);
        // A frame that cannot be loaded again ends the loop as Esc does.
        if (const int fkey = ScalingKey(*key); fkey != 0 && !RescaleBlinkImages(fkey, session_)) {
          rescaleFailed_ = true;
          return;
        }
      }
      if (control.speed() > 0) screen.Delay(control.DelayMs());
      control.Advance();
      graph::SetVisualPage(control.page());
    }
  }

  // The end: the desktop back, with the first frame's parameters as they were.
  void Finish() {
    if (GraphicsActive()) {
      graph::SetActivePage(0);
      graph::SetVisualPage(0);
      SetMouseWin(0, 0, graph::MaxX(), graph::MaxY());
    }
    GraphicsStop();
    Image->Param = session_.saved;
    if (rescaleFailed_) LostTheImage();
  }

  // The command ends early: the graphics screen closed, and the first frame put back if
  // another one has taken its place. Returns false for the callers' convenience.
  bool Interrupted(int k) {
    GraphicsStop();
    if (k > 1 || !Image->Valid) {
      ReloadFirstImage(session_.names[0], session_.Lo, session_.Hi, session_.saved);
      if (!Image->Valid) LostTheImage();
    }
    return false;
  }

  // No frame is loaded any more (the commands that need one go grey with it).
  void LostTheImage() {
    Shell().Status("No Image loaded.");
  }
  BlinkSession session_;
  bool rescaleFailed_ = false;
};

}  // namespace

void BlinkImagesCommand() {
  if (!Image || !Image->Valid) return;
  // The first frame is loaded again from its file when the blinking ends: an image that is in
  // no file (a stack not saved yet) would be lost.
  if (Image->Path.empty()) {
    Shell().ShowError("The image is in no file yet:\rsave the stack first (Save FITS).");
    return;
  }
  BlinkRun().Run();
}

}  // namespace qv

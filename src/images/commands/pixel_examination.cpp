// Display Image: the pixel inspection with its cross cursor, readout and zoom view.
#include <algorithm>
#include <optional>

#include "core/settings.h"
#include "images/camera_images.h"
#include "images/commands/image_commands.h"
#include "images/commands/examination_drawing.h"
#include "images/commands/examination_geometry.h"
#include "graphics/graph_app.h"
#include "graphics/graph_input.h"
#include "graphics/graph_win.h"
#include "platform/graph/graph.h"
#include "platform/screen/keys.h"
#include "platform/screen/screen.h"
#include "images/display/image_display.h"

namespace qv {

namespace {

constexpr const char* kZoomHint = "F8 - Zoom";
constexpr const char* kExitHint = "Esc - Exit";
// Screen offsets: the readout sits this far below the image frame, and in the zoom view the
// section starts at (kZoomLeft, kZoomTop) with its readout kZoomReadoutAboveBottom above the
// bottom edge.
constexpr int kReadoutBelowFrame = 40;
constexpr int kZoomLeft = 10;
constexpr int kZoomTop = 3;
constexpr int kZoomReadoutAboveBottom = 22;

// Keys typed while the last one was handled would only make the cursor run on.
void DropTypedKeys() {
  Screen& screen = TheScreen();
  while (screen.KeyPressed()) screen.ReadKey();
}

// Holds references to the inspection's cursor, so a position chosen in the zoom view carries back
// to the caller once Run returns.
class ZoomView {
 public:
  ZoomView(ImageType& image, int& x, int& y) : image_(image), x_(x), y_(y) {}

  // Shows the section around the cursor on the second page until Esc or Alt+F3; the cursor
  // keys move (x, y) within it.
  void Run() {
    // Drawing and showing page 1 leaves the full image on page 0 intact, so nothing needs
    // redrawing once page 0 is shown again.
    graph::SetActivePage(1);
    graph::SetVisualPage(1);
    graph::ClearDevice();
    // If DisplayZoomed fails, Loop is skipped, but the pages and the pointer are still restored.
    if (Show()) Loop();
    graph::ClearDevice();
    graph::SetActivePage(0);
    graph::SetVisualPage(0);
    // Show hides the pointer as its first step, so this call balances it on both paths.
    TheScreen().ShowMouse();
  }

 private:
  bool Show() {
    TheScreen().HideMouse();
    // The section is chosen from the screen size and the zoom so that it lies around the cursor.
    section_ = ZoomSectionAt(graph::MaxX(), graph::MaxY(), zoom_, x_, y_);
    readout_.emplace(graph::MaxX() / 2, graph::MaxY() - kZoomReadoutAboveBottom, "");
    origin_ = {kZoomLeft, kZoomTop};
    if (!DisplayZoomed(image_, static_cast<std::uint8_t>(zoom_), origin_.x, origin_.y, section_.X0, section_.Y0,
                              section_.W, section_.H, FramedImg, "")) {
      return false;
    }
    // The cursor is brought inside the shown section before the first square is drawn.
    KeepCursorInside();
    // The square is toggled: a second call at the same place removes it, which is why Loop calls
    // it once before a move and once after.
    ToggleZoomCursor(Square(), zoom_);
    readout_->Show(ReadoutText(x_, y_, image_.GetPixel(x_, y_)), kExitHint);
    return true;
  }

  void Loop() {
    for (;;) {
      const Event event = TheScreen().WaitEvent();
      // Non-key events are skipped before any toggle, so the square stays drawn.
      if (!event.IsKey()) continue;
      ToggleZoomCursor(Square(), zoom_);
      // On exit the square has just been erased, so nothing of it remains when Run clears the
      // page.
      if (IsEscOrAltF3(event.key)) return;
      int dx = 0;
      int dy = 0;
      // In the zoom view each arrow key moves one image pixel.
      if (ArrowStep(event.key, 1, dx, dy)) {
        x_ += dx;
        y_ += dy;
      }
      KeepCursorInside();
      ToggleZoomCursor(Square(), zoom_);
      readout_->Show(ReadoutText(x_, y_, image_.GetPixel(x_, y_)), kExitHint);
      DropTypedKeys();
    }
  }

  void KeepCursorInside() {
    x_ = KeepInSection(x_, section_.X0, section_.W, image_.cols());
    y_ = KeepInSection(y_, section_.Y0, section_.H, image_.rows());
  }

  // Screen position of the cursor's square: with zoom 4, origin (10, 3), section start (100, 200)
  // and cursor (105, 202), the square is at (10+5*4, 3+2*4) = (30, 11).
  ScreenPoint Square() const {
    return {origin_.x + (x_ - section_.X0) * zoom_, origin_.y + (y_ - section_.Y0) * zoom_};
  }

  ImageType& image_;
  int& x_;
  int& y_;
  // Clamped to at least 1, so the zoom factor of Square and DisplayZoomed is never zero or
  // negative.
  int zoom_ = std::max<int>(InitData.Zoom, 1);
  ZoomSection section_;
  ScreenPoint origin_;
  // Constructed in Show, because its position depends on the screen size.
  std::optional<Readout> readout_;
};

// Pixel inspection over the whole image: a cross marks the cursor (x_, y_), the mouse and arrow
// keys move it, the readout shows the pixel value, and a Close button or Esc ends the view.
class PixelInspection {
 public:
  // A binning of at least 1 keeps the divisions by binning_ from dividing by zero.
  explicit PixelInspection(ImageType& image) : image_(image), binning_(std::max<int>(image.Binning, 1)) {}

  void Run() {
    // When graphics fail to start nothing is shown, and GraphicsStop is not called.
    if (!GraphicsStart()) return;
    if (Show()) Loop();
    // The pointer is hidden only when Show got far enough to show it.
    if (pointerShown_) TheScreen().HideMouse();
    GraphicsStop();
  }

 private:
  bool Show() {
    const int cols = image_.cols();
    const int rows = image_.rows();
    origin_ = InspectionOrigin(graph::MaxX(), graph::MaxY(), cols, rows, binning_);
    if (!Display(image_, origin_.x, origin_.y, 1.0f, FramedImg, UseColorTable, image_.Param.Note)) return false;
    close_.Init(origin_.x + 5, origin_.y - 7, origin_.x + 65, origin_.y + 3, 8, graph::kMaxColour, "Close", 0);
    // The readout is centred under the displayed image: with 512 columns and binning 2 the image
    // is 256 screen pixels wide and the readout stands at origin.x + 128.
    readout_.emplace(origin_.x + cols / (2 * binning_), origin_.y + rows / binning_ + kReadoutBelowFrame,
                     "Pixel Inspection");
    // The mouse is confined to the displayed image; for example 512 columns at binning 2 allow
    // origin.x..origin.x+255.
    SetMouseWin(origin_.x, origin_.y, origin_.x + cols / binning_ - 1, origin_.y + rows / binning_ - 1);
    // The cursor starts at the image centre, never below 1, so an image one column or one row wide
    // starts at 1 rather than 0.
    x_ = std::max(cols / 2, 1);
    y_ = std::max(rows / 2, 1);
    const ScreenPoint at = CrossPoint(origin_, x_, y_, binning_);
    MoveMouse(at.x, at.y);
    TheScreen().ShowMouse();
    pointerShown_ = true;
    ToggleCross(at);
    ShowReadout();
    return true;
  }

  void Loop() {
    for (bool done = false; !done;) {
      const Event event = TheScreen().WaitEvent();
      // The cross is erased before the event is handled, so a move leaves no trail.
      ToggleCross(CrossPoint(origin_, x_, y_, binning_));
      // Computed before handling; for mouse moves, drags included, the readout is not rewritten,
      // only for presses, releases and keys.
      const bool moved = event.IsMouse() && event.mouse.action == MouseAction::kMove;
      done = event.IsMouse() ? HandleMouse(event.mouse) : HandleKey(event.key);
      // The view ends with the cross already erased.
      if (done) return;
      ToggleCross(CrossPoint(origin_, x_, y_, binning_));
      if (!moved) ShowReadout();
      DropTypedKeys();
    }
  }

  // True when the view ends.
  bool HandleMouse(const MouseEvent& mouse) {
    // A press is a left-button down event; a drag is any move while the left button is held.
    const bool press = mouse.action == MouseAction::kDown && mouse.changed == kLeftButton;
    const bool drag = mouse.action == MouseAction::kMove && (mouse.buttons & kLeftButton) != 0;
    // The Close button is tested first, so a click on it does not also move the cursor.
    if (press && close_.Pressed(mouse.x, mouse.y)) return true;
    if (press || drag) {
      // Converts the screen point to an image pixel through the binning, limited by the image's
      // columns and rows.
      const ScreenPoint pixel = PixelAtScreen(origin_, mouse.x, mouse.y, binning_, image_.cols(), image_.rows());
      x_ = pixel.x;
      y_ = pixel.y;
    }
    return false;
  }

  bool HandleKey(const KeyEvent& key) {
    if (IsEscOrAltF3(key)) return true;
    // An extended key seven scan codes after F1 opens the zoom view.
    if (key.IsExtended() && key.scanCode == scancode::kF1 + 7) {
      // The zoom view may change x_ and y_, so the mouse is moved to the new cross position; page
      // 0 was left intact, and Loop redraws the cross and the readout.
      ZoomView(image_, x_, y_).Run();
      const ScreenPoint at = CrossPoint(origin_, x_, y_, binning_);
      MoveMouse(at.x, at.y);
      return false;
    }
    int dx = 0;
    int dy = 0;
    // With Shift an arrow moves one image pixel, otherwise one binning step: at binning 2 that is
    // 2 image pixels, one screen pixel.
    const int step = (key.shiftState & kShiftAny) != 0 ? 1 : binning_;
    if (ArrowStep(key, step, dx, dy)) {
      // MoveWithin keeps each coordinate within the image's columns and rows.
      x_ = MoveWithin(x_, dx, image_.cols());
      y_ = MoveWithin(y_, dy, image_.rows());
    }
    return false;
  }

  void ShowReadout() { readout_->Show(ReadoutText(x_, y_, image_.GetPixel(x_, y_)), kZoomHint); }

  ImageType& image_;
  int binning_;
  ScreenPoint origin_;
  GraphButtonType close_;
  std::optional<Readout> readout_;
  int x_ = 1;
  int y_ = 1;
  bool pointerShown_ = false;
};

}  // namespace

void DisplayImageCommand() {
  // Runs only on a loaded image that is marked valid.
  if (!Image || !Image->Valid) return;
  PixelInspection(*Image).Run();
}

}  // namespace qv

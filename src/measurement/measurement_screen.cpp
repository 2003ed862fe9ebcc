/*
 * Runs the interactive measuring on the graphics screen. A MeasuringSession draws the frame and a
 * four-line panel, then steps through the entries: entry 0 is the object and entries 1..No are the
 * reference stars. Each entry has an optional sky step (step 0) and a position step (step 1), and
 * the observer moves the box with the mouse or the keys until Enter measures into the table
 * through the measuring primitives. F5 to F7 change the display's background and range; these
 * changes are undone on cancel and after each measured step. F8 opens a magnified view on graphics
 * page 1, and F9 toggles marks for the known objects.
 */
#include "measurement/measurement_screen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "graphics/graph_app.h"
#include "graphics/graph_input.h"
#include "graphics/graph_win.h"
#include "observation/measuring_box.h"
#include "measurement/measuring_layout.h"
#include "platform/base/numeric.h"
#include "platform/graph/graph.h"
#include "platform/screen/keys.h"
#include "platform/screen/screen.h"
#include "observation/measuring_steps.h"
#include "reduction/centroid.h"
#include "images/display/image_display.h"

namespace qv {

namespace {

// Centred lines reach 8 pixels up and 5 down: these leave a row free under the panel's border.
constexpr std::array<int, 4> kPanelLineOffsets = {-17, -5, 7, 19};
// Display counts that F5 and F6 move the background by.
constexpr int kViewStep = 20;       // counts per F5 / F6
// F7 never sets a range below 16 counts, so a nearly flat box still gives a usable stretch.
constexpr int kSmallestRange = 16;  // F7
constexpr int kBeepHz = 200;
constexpr int kBeepMs = 100;
// The pointer is hidden while the box is drawn when it lies within this distance plus the box's
// half-size.
constexpr int kPointerDistance = 30;
constexpr int kKnownObjectRadius = 6;
constexpr int kZoomLeft = 10;
constexpr int kZoomTop = 3;
constexpr int kZoomPanelAboveBottom = 22;
constexpr const char* kScalingText = "  Scaling Image... Please Wait";
constexpr const char* kRedrawingText = "Redrawing Image... Please Wait";

// How a step ends, and what a key asks of RunStep.
enum class StepEnd { kMeasured, kCancelled };
enum class KeyEffect { kNone, kRedraw, kMeasure, kCancel };

// An extended key never counts as Enter, even when its character field matches.
bool IsEnter(const KeyEvent& key) { return !key.IsExtended() && key.character == kEnterCharacter; }

// The F-key number 1..10 of an extended key, with `shifted` set for Shift+Fn; 0 otherwise.
int FunctionKeyNumber(const KeyEvent& key, bool& shifted) {
  shifted = false;
  if (!key.IsExtended()) return 0;
  // Example: kF1 + 4 gives 5. Only ten consecutive scan codes from each base count.
  if (key.scanCode >= scancode::kF1 && key.scanCode < scancode::kF1 + 10) return key.scanCode - scancode::kF1 + 1;
  if (key.scanCode >= scancode::kShiftF1 && key.scanCode < scancode::kShiftF1 + 10) {
    shifted = true;
    return key.scanCode - scancode::kShiftF1 + 1;
  }
  return 0;
}

// Four centred lines of text; a line is taken away by writing it again in colour 0.
class PanelText {
 public:
  // Moving the panel forgets what was shown, so the next Show of each line writes it in full.
  void Place(int cx, int cy) {
    cx_ = cx;
    cy_ = cy;
    shown_ = {};
  }
  void Show(int line, const std::string& text) {
    // Text that is already shown is not drawn again, which spares a flicker on every pointer
    // event.
    if (shown_[line] == text) return;
    HiddenPointer hidden;
    KeepColours kept;
    graph::SetTextJustify(graph::HorizontalJustify::kCentre, graph::VerticalJustify::kCentre);
    // The old text is cleared by writing it again in colour 0; this relies on the panel's
    // background being colour 0.
    graph::SetColour(0);
    OutTxtXY(cx_, cy_ + kPanelLineOffsets[line], shown_[line]);
    graph::SetColour(graph::kMaxColour);
    OutTxtXY(cx_, cy_ + kPanelLineOffsets[line], text);
    shown_[line] = text;
  }

 private:
  int cx_ = 0;
  int cy_ = 0;
  std::array<std::string, 4> shown_{};
};

// Holds one measuring run. The image and the table are referenced, not owned, and must outlive the
// session; the background and range in force at the start are saved so they can be restored.
class MeasuringSession {
 public:
  MeasuringSession(ImageType& image, ObjectsInfoType& table, const MeasuringOptions& options)
      : image_(image),
        pixels_(image),
        table_(table),
        options_(options),
        binning_(std::max<int>(image.Binning, 1)),
        savedBackground_(image.Param.Bkground),
        savedRange_(image.Param.Range) {
    // The starting half-size is three frame pixels per binning step, capped at maxBoxSize: binning
    // 2 gives 6.
    box_.bw = box_.bh = std::min(3 * binning_, maxBoxSize);
  }

  bool Run() {
    // Cancel also returns false here, so a graphics failure counts as a cancelled measurement.
    if (!GraphicsStart()) return Cancel();
    const int cols = image_.cols();
    const int rows = image_.rows();
    // The keys line is the panel's widest.
    const MeasuringLayout layout = LayOutMeasuringScreen(graph::MaxX(), graph::MaxY(), cols / binning_, rows / binning_,
                                                         OutTxtWidth(PanelKeysLine(false)));
    frame_ = {layout.frameX, layout.frameY};
    DrawFrame(layout.panelX - layout.panelHalfWidth, layout.panelY - layout.panelHalfHeight,
              layout.panelX + layout.panelHalfWidth, layout.panelY + layout.panelHalfHeight, !WideFrame, "");
    panel_.Place(layout.panelX, layout.panelY);
    if (!DrawImage()) return Cancel();

    // A new measurement clears the object's intensity and Sigma; a remeasure keeps those from
    // before.
    if (!options_.remeasure) {
      table_.Intens[0] = 0;
      table_.Sigma = 0;
    }
    // The pointer is held to the shown frame, which is cols / binning pixels wide: 1024 columns at
    // binning 2 give 512 screen pixels.
    SetMouseWin(corner_.x, corner_.y, corner_.x + cols / binning_ - 1, corner_.y + rows / binning_ - 1);
    MoveMouse(corner_.x + cols / binning_ - 1, corner_.y + rows / binning_ - 1);
    TheScreen().ShowMouse();

    // A remeasure visits only entry 0, the object.
    const int lastEntry = options_.remeasure ? 0 : table_.No;
    for (int entry = 0; entry <= lastEntry; ++entry) {
      // The object's box starts at the frame's centre. A star's box starts at its table place when
      // the stars are already placed; otherwise the entry's dx and dy move it from where the
      // previous box was left, so (300, 200) with dx = 40 becomes (340, 200).
      if (entry == 0) {
        box_.cx = cols / 2;
        box_.cy = rows / 2;
      } else if (options_.starsPlaced) {
        box_.cx = static_cast<int>(Round(table_.x[entry]));
        box_.cy = static_cast<int>(Round(table_.y[entry]));
      } else {
        box_.cx += table_.dx[entry];
        box_.cy += table_.dy[entry];
      }
      // A sky step comes before the object's position, and before each star's when multiBack is
      // set; a remeasure with reWOBack has none.
      const bool background = (entry == 0 || options_.multiBack) && !(options_.remeasure && options_.reWOBack);
      if (background && RunStep(entry, 0, false) == StepEnd::kCancelled) return Cancel();
      if (RunStep(entry, 1, entry == lastEntry) == StepEnd::kCancelled) return Cancel();
    }
    TheScreen().HideMouse();
    GraphicsStop();
    return true;
  }

 private:
  // Restores the display's background and range. Graphics are stopped only if they are still
  // active, since a failed start leaves them off.
  bool Cancel() {
    image_.Param.Bkground = savedBackground_;
    image_.Param.Range = savedRange_;
    if (GraphicsActive()) {
      TheScreen().HideMouse();
      GraphicsStop();
    }
    return false;
  }

  bool DrawImage() {
    // Display may move the frame, so corner_ starts again from the laid-out place on each redraw,
    // and every screen position is taken from corner_.
    corner_ = frame_;
    if (!Display(image_, corner_.x, corner_.y, 1.0F, FramedImg, UseColorTable, image_.Param.Note)) return false;
    if (marksShown_) DrawKnownObjects();
    return true;
  }

  // F9: the known objects' marks on, or off again (the picture redrawn without them).
  KeyEffect ToggleKnownObjects() {
    if (marksShown_) {
      marksShown_ = false;
      return KeyEffect::kRedraw;
    }
    // The marks are asked for once and kept, even when the list comes back empty, so later presses
    // do not search again.
    if (!marks_ && options_.knownObjects) {
      std::string error;
      marks_ = options_.knownObjects(error);
    }
    if (!marks_ || marks_->empty()) {
      // Nothing to mark (no solution, no store, no object on the frame): a low tone says so.
      TheScreen().Beep(kBeepHz / 2, kBeepMs);
      return KeyEffect::kNone;
    }
    marksShown_ = true;
    DrawKnownObjects();
    return KeyEffect::kNone;
  }

  void DrawKnownObjects() {
    HiddenPointer hidden;
    KeepColours kept;
    // The brightest colour: the colour table of the picture may make any other a grey.
    graph::SetColour(graph::kMaxColour);
    graph::SetTextJustify(graph::HorizontalJustify::kLeft, graph::VerticalJustify::kBottom);
    for (const FrameMark& mark : *marks_) {
      // Mark places are 1-based frame pixels: mark.x = 201 at binning 2 lands 100 screen pixels
      // right of the corner.
      const int x = corner_.x + static_cast<int>(Round((mark.x - 1) / binning_));
      const int y = corner_.y + static_cast<int>(Round((mark.y - 1) / binning_));
      graph::Circle(x, y, kKnownObjectRadius);
      OutTxtXY(x + kKnownObjectRadius + 1, y - kKnownObjectRadius - 1, mark.label);
    }
  }

  // Redraws the picture after the display background or range changed; false on Esc.
  bool Redraw() {
    panel_.Show(0, kRedrawingText);
    return DrawImage();
  }

  StepEnd RunStep(int entry, int step, bool last) {
    entry_ = entry;
    step_ = step;
    // A new step never starts halfway through a photometry measurement.
    positionPending_ = false;
    ClampBox(box_, image_.cols(), image_.rows(), 1);
    ToggleBox();
    ShowPanel();
    // The box is drawn in exclusive-or, so it is taken off before each event is handled and drawn
    // again after.
    for (;;) {
      const Event event = TheScreen().WaitEvent();
      ToggleBox();
      bool plainMove = false;
      KeyEffect effect = KeyEffect::kNone;
      if (event.IsMouse()) {
        plainMove = HandleMouse(event.mouse);
      } else {
        effect = HandleKey(event.key);
      }
      if (effect == KeyEffect::kCancel) return StepEnd::kCancelled;
      if (effect == KeyEffect::kRedraw && !Redraw()) return StepEnd::kCancelled;
      // Measure returns false after the brightness half of the object's step, so the same step
      // stays open.
      if (effect == KeyEffect::kMeasure && Measure()) {
        if (viewChanged_) {
          image_.Param.Bkground = savedBackground_;
          image_.Param.Range = savedRange_;
          viewChanged_ = false;
          // After the last step, when the screen is about to close, the picture is not redrawn.
          if (!last && !Redraw()) return StepEnd::kCancelled;
        }
        return StepEnd::kMeasured;
      }
      ClampBox(box_, image_.cols(), image_.rows(), 0);
      ToggleBox();
      // A plain pointer move leaves the panel as it is, which keeps mouse motion cheap.
      if (!plainMove) ShowPanel();
    }
  }

  // True for a plain move of the pointer (the panel stays as it is).
  bool HandleMouse(const MouseEvent& mouse) {
    const bool press = mouse.action == MouseAction::kDown && mouse.changed == kLeftButton;
    const bool drag = mouse.action == MouseAction::kMove && (mouse.buttons & kLeftButton) != 0;
    if (press || drag) {
      // Converts a screen pixel to a 1-based frame pixel: with corner 10, pointer 60 and binning
      // 2, the centre is 2 * 50 + 1 = 101.
      box_.cx = binning_ * (mouse.x - corner_.x) + 1;
      box_.cy = binning_ * (mouse.y - corner_.y) + 1;
      return false;
    }
    return mouse.action == MouseAction::kMove;
  }

  KeyEffect HandleKey(const KeyEvent& key) {
    if (IsEscOrAltF3(key)) return KeyEffect::kCancel;
    if (IsEnter(key)) return KeyEffect::kMeasure;
    int dx = 0;
    int dy = 0;
    // With Shift held, the arrows move one frame pixel; without it, they move one screen pixel,
    // which is `binning_` frame pixels.
    const int step = (key.shiftState & kShiftAny) != 0 ? 1 : binning_;
    if (ArrowStep(key, step, dx, dy)) {
      box_.cx += dx;
      box_.cy += dy;
      return KeyEffect::kNone;
    }
    bool shifted = false;
    const int f = FunctionKeyNumber(key, shifted);
    // F1 to F4 resize the box with or without Shift; F5 to F9 act only unshifted.
    if (f >= 1 && f <= 4) {
      ResizeBox(box_, f, shifted, binning_);
    } else if (!shifted && (f == 5 || f == 6 || f == 7)) {
      panel_.Show(0, kScalingText);
      ChangeView(f);
      return KeyEffect::kRedraw;
    } else if (!shifted && f == 8) {
      return Zoom();
    } else if (!shifted && f == 9) {
      return ToggleKnownObjects();
    }
    return KeyEffect::kNone;
  }

  // F5 / F6: the display background up or down; F7: background and range from the box.
  void ChangeView(int f) {
    ParamType& p = image_.Param;
    if (f == 5) p.Bkground = ShiftedBackground(p.Bkground, kViewStep);
    if (f == 6) p.Bkground = ShiftedBackground(p.Bkground, -kViewStep);
    if (f == 7) {
      // The lowest and highest values over the box, edges included, become the background and the
      // range. Example: 1000 and 1005 give a background of 1000 and a range of max(5, 16) = 16.
      Word low = 65535;
      Word high = 0;
      for (int x = box_.cx - box_.bw; x <= box_.cx + box_.bw; ++x) {
        for (int y = box_.cy - box_.bh; y <= box_.cy + box_.bh; ++y) {
          low = std::min(low, image_.GetPixel(x, y));
          high = std::max(high, image_.GetPixel(x, y));
        }
      }
      p.Bkground = low;
      p.Range = static_cast<Word>(std::max(high - low, kSmallestRange));
    }
    // Tells RunStep to restore the saved view once the step is measured.
    viewChanged_ = true;
  }

  // Measures at the cursor. False when the step stays open (the object's brightness was
  // measured and its position comes next).
  bool Measure() {
    // With photometry, the object's first Enter measures only its brightness and a second Enter
    // its position; positionPending_ tells the two apart.
    const bool brightnessFirst = step_ == 1 && entry_ == 0 && options_.photometry && !positionPending_;
    if (step_ == 0) {
      MeasureSkyAt(pixels_, box_, table_);
    } else if (brightnessFirst) {
      MeasureObjectBrightnessAt(pixels_, box_, image_.Param.Bkground, table_);
      positionPending_ = true;
    } else {
      // The local sky is measured just before the position, into the same table.
      if (options_.localSky) MeasureLocalSkyAt(pixels_, box_, table_);
      MeasurePositionAt(pixels_, box_, entry_, options_.photometry, image_.Param.Bkground, table_);
    }
    Beep();
    return !brightnessFirst;
  }

  void Beep() {
    if (options_.sound) TheScreen().Beep(kBeepHz, kBeepMs);
  }

  void ShowPanel() {
    panel_.Show(0, PanelTitle(options_.photometry, step_, entry_, positionPending_));
    panel_.Show(1, PanelPositionLine(box_, image_.GetPixel(box_.cx, box_.cy)));
    panel_.Show(2, PanelThresholdLine(options_.photometry, table_.Intens[0],
                                      PositionThreshold(table_.Intens[0], table_.Sigma, image_.Param.Bkground)));
    panel_.Show(3, PanelKeysLine(false));
  }

  // The box in exclusive-or: drawing it twice takes it away.
  void ToggleBox() {
    // Converts the box centre to the screen, rounded with a 0.45 bias: cx = 101 at binning 2 gives
    // 50.95, which becomes 51 - 1 = 50 pixels right of the corner. The half-sizes gain one pixel
    // so the frame lies outside the measured pixels.
    const int x = corner_.x + static_cast<int>(Round(static_cast<double>(box_.cx) / binning_ + 0.45)) - 1;
    const int y = corner_.y + static_cast<int>(Round(static_cast<double>(box_.cy) / binning_ + 0.45)) - 1;
    const int hw = static_cast<int>(Round(static_cast<double>(box_.bw) / binning_ + 0.25)) + 1;
    const int hh = static_cast<int>(Round(static_cast<double>(box_.bh) / binning_ + 0.25)) + 1;
    int mx = 0;
    int my = 0;
    MouseWhereXY(mx, my);
    const int reach = kPointerDistance + std::max(hw, hh);
    // Drawing in exclusive-or over the pointer would leave marks, so the pointer is hidden when it
    // is near the box.
    const bool near = std::abs(mx - x) <= reach && std::abs(my - y) <= reach;
    if (near) TheScreen().HideMouse();
    {
      KeepColours kept;
      graph::SetWriteMode(graph::WriteMode::kXor);
      graph::SetColour(graph::kMaxColour);
      graph::Rectangle(x - hw, y - hh, x + hw, y + hh);
      graph::SetWriteMode(graph::WriteMode::kCopy);
    }
    if (near) TheScreen().ShowMouse();
  }

  KeyEffect Zoom();

  ImageType& image_;
  ImagePixels pixels_;  // the pixels of image_ for the measuring primitives
  ObjectsInfoType& table_;
  MeasuringOptions options_;
  int binning_;
  Word savedBackground_;
  Word savedRange_;
  // frame_ is where the layout put the frame; corner_ is where Display actually drew it.
  struct {
    int x = 0, y = 0;
  } frame_, corner_;
  PanelText panel_;
  MeasuringBox box_;
  int entry_ = 0;
  int step_ = 0;
  bool positionPending_ = false;
  bool viewChanged_ = false;
  std::optional<std::vector<FrameMark>> marks_;  // asked for at the first F9
  bool marksShown_ = false;
};

// The zoom window on the second page: the area around the cursor magnified, the centroid
// computed live. Enter measures at the zoom cursor, Esc returns without measuring.
KeyEffect MeasuringSession::Zoom() {
  // The magnified window is W × H frame pixels, made odd so the cursor has a middle pixel.
  // Example: MaxX 639, MaxY 479 and zoom 4 give W = 147 and H = 103.
  const int zoom = std::max(options_.zoom, 1);
  int W = (graph::MaxX() - 50) / zoom;
  int H = (graph::MaxY() - 63) / zoom - 1;
  if (W % 2 == 0) --W;
  if (H % 2 == 0) --H;
  // The box is capped to fit inside the window: W = 147 allows a half-width of at most 72.
  box_.bw = std::min(box_.bw, std::max(1, (W - 1) / 2 - 1));
  box_.bh = std::min(box_.bh, std::max(1, (H - 1) / 2 - 1));
  // The window's top left corner in frame pixels, with the box centred in it.
  const int X0 = box_.cx - W / 2;
  const int Y0 = box_.cy - H / 2;
  PanelText zoomPanel;
  zoomPanel.Place(graph::MaxX() / 2, graph::MaxY() - kZoomPanelAboveBottom);

  TheScreen().HideMouse();
  // The zoom is drawn on page 1, which leaves the picture on page 0 untouched; the end of this
  // function returns to page 0.
  graph::SetActivePage(1);
  graph::SetVisualPage(1);
  KeyEffect result = KeyEffect::kNone;
  bool drawn = false;
  auto draw = [&]() {
    graph::ClearDevice();
    int x = kZoomLeft;
    int y = kZoomTop;
    // A false result from DisplayZoomed ends the zoom as a cancel.
    drawn = DisplayZoomed(image_, static_cast<std::uint8_t>(zoom), x, y, X0, Y0, W, H, FramedImg, "");
    zoomPanel.Place(graph::MaxX() / 2, graph::MaxY() - kZoomPanelAboveBottom);
    return drawn;
  };
  // The box around the cursor and the cross at the centroid, in exclusive-or.
  const int left = kZoomLeft + 3;
  const int top = kZoomTop + 15;
  auto toggleMarks = [&](double xc, double yc) {
    KeepColours kept;
    graph::SetWriteMode(graph::WriteMode::kXor);
    graph::SetColour(graph::kMaxColour);
    // Each frame pixel covers `zoom` screen pixels; the rectangle spans the box's pixels, and the
    // cross sits at the middle of the centroid's pixel.
    graph::Rectangle(left + (box_.cx - box_.bw - X0) * zoom, top + (box_.cy - box_.bh - Y0) * zoom,
                     left + (box_.cx + box_.bw - X0 + 1) * zoom - 1, top + (box_.cy + box_.bh - Y0 + 1) * zoom - 1);
    const int px = left + static_cast<int>((xc - X0 + 0.5) * zoom);
    const int py = top + static_cast<int>((yc - Y0 + 0.5) * zoom);
    graph::Line(px - zoom, py, px + zoom, py);
    graph::Line(px, py - zoom, px, py + zoom);
    graph::SetWriteMode(graph::WriteMode::kCopy);
  };
  // The place Enter would store (with the sky it would measure first), and the number of
  // pixels of the threshold centroid.
  auto placeText = [&](double& xc, double& yc) {
    // The preview works on a copy of the table, so measuring the local sky for the display changes
    // nothing that is stored.
    ObjectsInfoType sky = table_;
    if (options_.localSky && step_ == 1) MeasureLocalSkyAt(pixels_, box_, sky);
    const StarPlace place = MeasureStarPlace(pixels_, box_, sky, image_.Param.Bkground);
    xc = place.x;
    yc = place.y;
    return ZoomPlaceLine(place.N, xc, yc);
  };
  if (!draw()) result = KeyEffect::kCancel;
  while (result == KeyEffect::kNone) {
    double xc = 0, yc = 0;
    zoomPanel.Show(0, placeText(xc, yc));
    zoomPanel.Show(1, PanelKeysLine(true));
    toggleMarks(xc, yc);
    const Event event = TheScreen().WaitEvent();
    // The second exclusive-or drawing takes the marks away before the event is handled.
    toggleMarks(xc, yc);
    // Only keys act here; mouse events just redraw the marks.
    if (!event.IsKey()) continue;
    const KeyEvent& key = event.key;
    if (IsEscOrAltF3(key)) break;
    if (IsEnter(key)) {
      result = KeyEffect::kMeasure;
      break;
    }
    int dx = 0;
    int dy = 0;
    if (ArrowStep(key, 1, dx, dy)) {
      // The arrows move one frame pixel at a time, and the box stays inside both the window and
      // the image.
      box_.cx = std::clamp(box_.cx + dx, std::max(X0, 1), std::min(X0 + W - 1, image_.cols()));
      box_.cy = std::clamp(box_.cy + dy, std::max(Y0, 1), std::min(Y0 + H - 1, image_.rows()));
      continue;
    }
    bool shifted = false;
    const int f = FunctionKeyNumber(key, shifted);
    if (f >= 1 && f <= 4) {
      ResizeBox(box_, f, true, 1);
      // After a resize, the box is capped again so it stays within the window.
      box_.bw = std::min(box_.bw, std::max(1, (W - 1) / 2 - 1));
      box_.bh = std::min(box_.bh, std::max(1, (H - 1) / 2 - 1));
    } else if (!shifted && f >= 5 && f <= 7) {
      ChangeView(f);
      if (!draw()) result = KeyEffect::kCancel;
    }
  }
  // Clearing page 1 and going back to page 0 brings back the picture as it was.
  graph::ClearDevice();
  graph::SetActivePage(0);
  graph::SetVisualPage(0);
  TheScreen().ShowMouse();
  return result;
}

}  // namespace

// The options for measuring an object again without a sky step, taking the local sky just before
// its position.
MeasuringOptions ObjectClickOptions(const InitDataType& settings) {
  MeasuringOptions options;
  options.remeasure = true;
  options.reWOBack = true;
  options.localSky = true;
  options.sound = settings.Sound;
  options.zoom = settings.Zoom;
  return options;
}

bool MeasureOnScreen(ImageType& image, ObjectsInfoType& table, const MeasuringOptions& options) {
  // An invalid image is refused before any graphics start.
  if (!image.Valid) return false;
  return MeasuringSession(image, table, options).Run();
}

}  // namespace qv

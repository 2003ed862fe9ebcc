// The arithmetic of the blink comparison: where the first frame stands, which image pixel a
// click marks or reads out, how each frame is shifted and turned onto the first, the screen
// area every frame covers, and the speed and page of the blinking. No drawing here.
#pragma once

#include <array>
#include <string>

#include "graphics/screen_extent.h"
#include "images/commands/examination_geometry.h"
#include "platform/screen/events.h"

namespace qv {

// Frames compared at most: one per video page of the SVGA modes (the standard VGA mode has
// two pages, so two frames there).
inline constexpr int kMaxBlinkFrames = 4;
inline constexpr int kMinBlinkFrames = 2;
// Reference points marked on each frame.
inline constexpr int kBlinkPoints = 2;
// One step of the blinking speed (milliseconds per frame shown).
inline constexpr int kBlinkStepMs = 50;
inline constexpr int kBlinkStartSpeed = 4;

// An image pixel position (counted from 1).
struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// The reference points marked on the frames: points[k - 1][p - 1] is point p of frame k.
struct BlinkPoints {
  std::array<std::array<PixelPoint, kBlinkPoints>, kMaxBlinkFrames> points{};
  // Cleared for the rest of the command as soon as a second point is refused.
  bool TwoPoints = true;

  PixelPoint& At(int k, int p) { return points[k - 1][p - 1]; }
  const PixelPoint& At(int k, int p) const { return points[k - 1][p - 1]; }
};

// The top left screen pixel of a cols x rows frame reduced by `binning`, centred on the
// screen.
ScreenPoint BlinkOrigin(const ScreenExtent& screen, int cols, int rows, int binning);

// The image pixel a click at (mx, my) marks as a reference point on the frame whose top left
// pixel is at `origin`.
PixelPoint MarkedPixel(int mx, int my, ScreenPoint origin, int binning);
// The image pixel the position read-out shows for a click at (mx, my): one less than
// MarkedPixel where the binning is above 1 (the two count from different corners of a block).
PixelPoint ReadoutPixel(int mx, int my, ScreenPoint origin, int binning);
// Whether the read-out refuses the pixel (with a beep): more than one pixel off the frame.
bool ReadoutOffFrame(PixelPoint pixel, int cols, int rows);

// Where the mouse starts for point `p` of a later frame: where that point was marked on the
// first frame.
ScreenPoint FirstFramePointOnScreen(const BlinkPoints& marks, int p, ScreenPoint origin, int binning);

// How frame k is drawn onto the first: its top left pixel shifted so that its first point
// covers that of frame 1, and, with two points, turned about its first point by `angle`
// (radians, from the y axis towards the x axis) so that the line between its points runs as
// on frame 1.
struct FramePlacement {
  ScreenPoint topLeft;
  bool turned = false;
  float angle = 0;
  PixelPoint pivot;           // the frame's first point (image pixels)
  ScreenPoint pivotOnScreen;  // the screen pixel the pivot lands on, as DisplayRot takes it
};
FramePlacement PlaceFrame(const BlinkPoints& marks, int k, ScreenPoint origin, int binning);

// The screen rectangle every frame covers. Starts as the whole screen; a turned frame counts
// with its shifted, unturned rectangle.
struct CommonArea {
  explicit CommonArea(const ScreenExtent& screen) : R(screen.maxX), B(screen.maxY) {}
  void Include(ScreenPoint topLeft, int cols, int rows, int binning);
  int L = 0;
  int T = 0;
  int R;
  int B;
};

// The title of the file dialog of frame i (2..4): "2nd Image", "3rd Image", "4th Image".
std::string FrameDialogTitle(int i);

// Brightness and contrast keys F5..F8 (`fkey` 5..8) on the scaling percentages. The values
// are not limited here; the scaling limits its own copies.
void ChangeBlinkScaling(int fkey, float& lo, float& hi);

// The speed and the visible page of the blink loop. Frame k lives on page k - 1.
class BlinkControl {
 public:
  explicit BlinkControl(int frames) : frames_(frames) {}
  int speed() const { return speed_; }
  int page() const { return page_; }
  bool Stopped() const { return speed_ == 0; }
  // The wait before the next page: speed x 50 ms.
  int DelayMs() const { return speed_ * kBlinkStepMs; }
  // A key read in the loop: a digit sets the speed; every key becomes the last key.
  void KeyRead(const KeyEvent& key);
  // The next page, unless the last key read stopped the blinking on this one.
  void Advance();
  // Esc was read.
  bool Ended() const { return ended_; }

 private:
  int frames_;
  int speed_ = kBlinkStartSpeed;
  int page_ = 0;
  bool stoppedHere_ = false;
  bool ended_ = false;
};

}  // namespace qv

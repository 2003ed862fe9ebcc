/*
 * Draws the readout box and the two cursors of the pixel inspection and its zoom view. Cursors go
 * through XorDrawing, which uses exclusive-or in the maximum colour and restores copy mode when it
 * leaves scope. Toggling a cursor twice at the same place therefore restores the pixels beneath
 * it. The readout instead erases by rewriting its previous lines in colour 0.
 */
#include "images/commands/examination_drawing.h"

#include <optional>

#include "graphics/graph_app.h"
#include "graphics/graph_input.h"
#include "graphics/graph_win.h"
#include "platform/graph/graph.h"

namespace qv {

namespace {

constexpr int kHalfWidth = 110;
constexpr int kHalfHeight = 15;
constexpr int kLineOffset = 7;
constexpr int kCrossArm = 5;
// The pointer is taken away while a cursor is drawn this close to it.
constexpr int kPointerDistance = 30;

// Exclusive-or drawing in the maximum colour for the length of a scope.
class XorDrawing {
 public:
  XorDrawing() {
    graph::SetWriteMode(graph::WriteMode::kXor);
    graph::SetColour(graph::kMaxColour);
  }
  ~XorDrawing() { graph::SetWriteMode(graph::WriteMode::kCopy); }
  XorDrawing(const XorDrawing&) = delete;
  XorDrawing& operator=(const XorDrawing&) = delete;

 private:
  KeepColours kept_;
};

// Compares squared distances, so the test is a circle of radius 30: a pointer 20 right and 20 down
// gives 800 < 900, which counts as near.
bool PointerNear(ScreenPoint point) {
  int mx = 0;
  int my = 0;
  MouseWhereXY(mx, my);
  const int dx = mx - point.x;
  const int dy = my - point.y;
  return dx * dx + dy * dy < kPointerDistance * kPointerDistance;
}

}  // namespace

Readout::Readout(int cx, int cy, const std::string& title) : cx_(cx), cy_(cy) {
  DrawFrame(cx - kHalfWidth, cy - kHalfHeight, cx + kHalfWidth, cy + kHalfHeight, !WideFrame, title);
}

void Readout::Show(const std::string& upper, const std::string& lower) {
  Write(upper_, lower_, 0);
  Write(upper, lower, graph::kMaxColour);
  upper_ = upper;
  lower_ = lower;
}

void Readout::Write(const std::string& upper, const std::string& lower, int colour) const {
  KeepColours kept;
  HiddenPointer hidden;
  graph::SetColour(colour);
  graph::SetTextJustify(graph::HorizontalJustify::kCentre, graph::VerticalJustify::kCentre);
  if (!upper.empty()) OutTxtXY(cx_, cy_ - kLineOffset, upper);
  if (!lower.empty()) OutTxtXY(cx_, cy_ + kLineOffset, lower);
}

void ToggleCross(ScreenPoint c) {
  // The pointer is hidden only when it is close, and the optional outlives xorDrawing, so the
  // pointer stays hidden until the lines are drawn and write mode is back to copy.
  std::optional<HiddenPointer> hidden;
  if (PointerNear(c)) hidden.emplace();
  XorDrawing xorDrawing;
  graph::Line(c.x - kCrossArm, c.y, c.x - 1, c.y);
  graph::Line(c.x + 1, c.y, c.x + kCrossArm, c.y);
  graph::Line(c.x, c.y - kCrossArm, c.x, c.y - 1);
  graph::Line(c.x, c.y + 1, c.x, c.y + kCrossArm);
}

void ToggleZoomCursor(ScreenPoint square, int zoom) {
  // With zoom 5, the centre is square + 2, the frame reaches h = 3 to either side, and the arms
  // run out to 15 pixels.
  const int cx = square.x + zoom / 2;
  const int cy = square.y + zoom / 2;
  const int h = zoom / 2 + 1;
  const int reach = 3 * zoom;
  XorDrawing xorDrawing;
  graph::Rectangle(cx - h, cy - h, cx + h, cy + h);
  graph::Line(cx - reach, cy, cx - h - 1, cy);
  graph::Line(cx + h + 1, cy, cx + reach, cy);
  graph::Line(cx, cy - reach, cx, cy - h - 1);
  graph::Line(cx, cy + h + 1, cx, cy + reach);
}

}  // namespace qv

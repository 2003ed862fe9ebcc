// PositionReadout.
#include <string>

#include "ephem/leading_zero.h"
#include "graphics/graph_app.h"
#include "graphics/graph_input.h"
#include "graphics/graph_win.h"
#include "images/blink/blink_input.h"
#include "images/image_ui.h"
#include "platform/graph/graph.h"
#include "platform/screen/screen.h"

namespace qv {

namespace {

constexpr const char* kClickHint = "Click for x/y Positions";
constexpr int kHintAboveBottom = 20;
constexpr int kOffFrameHz = 1000;
constexpr int kOffFrameMs = 100;
// The box beside the pointer, turned towards the centre of the screen.
constexpr int kBoxWidth = 93;
constexpr int kBoxHeight = 61;

std::string Coordinate(const char* label, int value) {
  std::string digits = std::to_string(value);
  return std::string("  ") + label + ": " + LeadingZero(digits, 4);
}

// PositionReadout calls this again with colour 0 to erase the hint.
void WriteHint(int colour) {
  graph::SetTextJustify(graph::HorizontalJustify::kCentre, graph::VerticalJustify::kCentre);
  graph::SetColour(colour);
  OutTxtXY(graph::MaxX() / 2, graph::MaxY() - kHintAboveBottom, kClickHint);
}

// The box with the pixel's coordinates, open until its Close button is clicked or a key is
// pressed (that key is used up).
void ShowPosition(int mx, int my, PixelPoint pixel) {
  // The box opens to the left of or above the pointer when the pointer is in the right or lower
  // half, so it stays on screen; with MaxX 639, a click at x = 500 gives bx = 407.
  const int bx = mx > graph::MaxX() / 2 ? mx - kBoxWidth : mx;
  const int by = my > graph::MaxY() / 2 ? my - kBoxHeight : my;
  // Holds the screen under the box so that CloseGraphBox can put it back.
  GraphBoxBuffer covered;
  {
    // The hidden pointer and the kept colours last only while the box is open, before centred
    // justification is set again for the caller.
    HiddenPointer hidden;
    KeepColours kept;
    OpenGraphBox(bx + 3, by + 3, bx + 90, by + 58, BoxColor, covered);
    graph::SetColour(0);
    graph::SetTextJustify(graph::HorizontalJustify::kLeft, graph::VerticalJustify::kCentre);
    OutTxtXY(bx + 5, by + 17, Coordinate("x", pixel.x));
    OutTxtXY(bx + 5, by + 30, Coordinate("y", pixel.y));
    GraphButtonType close;
    close.Init(bx + 15, by + 41, bx + 75, by + 51, graph::kMaxColour, 0, "Close", 0);
    // The pointer is shown only during the wait so the Close button can be clicked, and it is
    // hidden again before the covered area is restored.
    TheScreen().ShowMouse();
    WaitForButtonOrKey(close);
    TheScreen().HideMouse();
    CloseGraphBox(covered, bx + 3, by + 3, bx + 90, by + 58);
  }
  graph::SetTextJustify(graph::HorizontalJustify::kCentre, graph::VerticalJustify::kCentre);
}

}  // namespace

KeyEvent PositionReadout(ScreenPoint origin, int cols, int rows, const CommonArea& area, int binning) {
  Screen& screen = TheScreen();
  WriteHint(graph::kMaxColour);
  // The pointer is confined to the common area and starts at the screen centre.
  SetMouseWin(area.L, area.T, area.R, area.B);
  MoveMouse(graph::MaxX() / 2, graph::MaxY() / 2);
  screen.ShowMouse();
  KeyEvent key;
  for (;;) {
    // Any key ends the readout and is returned to the caller; mouse events other than a lone left
    // press are ignored.
    const Event event = screen.WaitEvent();
    if (event.IsKey()) {
      key = event.key;
      break;
    }
    if (!LeftPressAlone(event.mouse)) continue;
    const int mx = event.mouse.x;
    const int my = event.mouse.y;
    const PixelPoint pixel = ReadoutPixel(mx, my, origin, binning);
    // A click whose pixel falls outside cols x rows only beeps.
    if (ReadoutOffFrame(pixel, cols, rows)) {
      CurrentImageUi().Beep(kOffFrameHz, kOffFrameMs);
    } else {
      ShowPosition(mx, my, pixel);
    }
  }
  screen.HideMouse();
  WriteHint(0);
  return key;
}

}  // namespace qv

/*
 * Draws frames, boxes and buttons on the graphics screen with the library's primitives, restoring
 * the colour and fill it changes through a KeepColours. OpenGraphBox saves the area under a box in
 * the caller's buffer and CloseGraphBox puts it back. The two are therefore called in pairs with
 * the same top-left corner.
 */
#include "graphics/graph_win.h"

#include "graphics/graph_app.h"
#include "graphics/graph_input.h"
#include "core/memory_budget.h"
#include "platform/base/program_end.h"

namespace qv {

KeepColours::KeepColours()
    : colour_(graph::GetColour()), fillStyle_(graph::GetFillStyle()), fillColour_(graph::GetFillColour()) {}

KeepColours::~KeepColours() {
  graph::SetColour(colour_);
  graph::SetFillStyle(fillStyle_, fillColour_);
}

void DrawFrame(int x1, int y1, int x2, int y2, bool wide, const std::string& title) {
  HiddenPointer hidden;
  KeepColours kept;
  // The inside is filled in the empty style first. The frame then goes one pixel outside it, and a
  // wide frame adds a second line three pixels out.
  graph::SetFillStyle(graph::FillStyle::kEmpty, 0);
  graph::Bar(x1, y1, x2, y2);
  graph::SetColour(graph::kMaxColour);
  graph::Rectangle(x1 - 1, y1 - 1, x2 + 1, y2 + 1);
  if (wide) graph::Rectangle(x1 - 3, y1 - 3, x2 + 3, y2 + 3);
  const int border = wide ? 3 : 1;
  graph::SetTextJustify(graph::HorizontalJustify::kCentre, graph::VerticalJustify::kBottom);
  OutTxtXY((x1 + x2) / 2, y1 - border - 5, title);
}

void OpenGraphBox(int x1, int y1, int x2, int y2, int color, GraphBoxBuffer& buf) {
  if (AvailableMemory() < graph::ImageSize(x1, y1, x2, y2)) {
    // Graphics is stopped first, returning to the text screen and resuming the desktop, before the
    // program is ended with the memory text.
    GraphicsStop();
    EndProgram(kGraphBoxMemoryText);
  }
  buf = std::make_unique<graph::SavedArea>(graph::GetImage(x1, y1, x2, y2));
  KeepColours kept;
  graph::SetFillStyle(graph::FillStyle::kSolid, color);
  graph::Bar(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
  graph::SetColour(graph::kMaxColour);
  graph::Rectangle(x1, y1, x2, y2);
  graph::Rectangle(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
  graph::SetColour(0);
  graph::Rectangle(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
}

void CloseGraphBox(GraphBoxBuffer& buf, int x1, int y1, int /*x2*/, int /*y2*/) {
  if (!buf) return;
  graph::PutImage(x1, y1, *buf);
  // Releasing the buffer makes a second close do nothing.
  buf.reset();
}

void GraphButtonType::Init(int X1, int Y1, int X2, int Y2, int fillColor, int frameColor,
                           const std::string& text, int textColor) {
  x1 = X1;
  y1 = Y1;
  x2 = X2;
  y2 = Y2;
  KeepColours kept;
  graph::SetFillStyle(graph::FillStyle::kSolid, fillColor);
  graph::Bar(x1, y1, x2, y2);
  graph::SetColour(frameColor);
  graph::Rectangle(x1, y1, x2, y2);
  graph::SetColour(textColor);
  graph::SetTextJustify(graph::HorizontalJustify::kCentre, graph::VerticalJustify::kCentre);
  OutTxtXY((x1 + x2) / 2, (y1 + y2) / 2 + 1, text);
}

bool WaitForButtonOrKey(const GraphButtonType& button) {
  Screen& screen = TheScreen();
  for (;;) {
    const Event event = screen.WaitEvent();
    if (event.IsKey()) return false;
    const MouseEvent& mouse = event.mouse;
    // Only a left-button press inside the button returns true; any key returns false at once, and
    // other mouse events are skipped.
    if (mouse.action == MouseAction::kDown && mouse.changed == kLeftButton && button.Pressed(mouse.x, mouse.y)) {
      return true;
    }
  }
}

}  // namespace qv

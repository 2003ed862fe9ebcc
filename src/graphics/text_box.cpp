/*
 * Shows centred lines in a box that puts back the screen under it when the object is destroyed,
 * and reads keys until Enter or Esc.
 */
#include "graphics/text_box.h"

#include <algorithm>

#include "graphics/graph_app.h"
#include "graphics/graph_input.h"
#include "platform/graph/graph.h"
#include "platform/screen/screen.h"

namespace qv {

GraphTextBox::GraphTextBox(int x, int y, int reach, int halfHeight,
                           const std::vector<std::string>& lines) {
  // Each line needs half its width plus 10 pixels of margin, and the reach only ever grows.
  for (const std::string& line : lines) reach = std::max(reach, OutTxtWidth(line) / 2 + 10);
  x1_ = x - reach;
  y1_ = y - halfHeight;
  x2_ = x + reach;
  y2_ = y + halfHeight;
  OpenGraphBox(x1_, y1_, x2_, y2_, BoxColor, buffer_);
  graph::SetColour(0);
  graph::SetTextJustify(graph::HorizontalJustify::kCentre, graph::VerticalJustify::kCentre);
  // Centres the block of lines on y: with three lines they land at y - 15, y and y + 15.
  int lineY = y - 15 * (static_cast<int>(lines.size()) - 1) / 2;
  for (const std::string& line : lines) {
    OutTxtXY(x, lineY, line);
    lineY += 15;
  }
}

GraphTextBox::~GraphTextBox() { CloseGraphBox(buffer_, x1_, y1_, x2_, y2_); }

bool WaitForEnterOrEsc() {
  for (;;) {
    const unsigned char key = TheScreen().ReadKey().character;
    // Any other key is read and dropped.
    if (key == kEnterCharacter || key == kEscCharacter) return key == kEnterCharacter;
  }
}

}  // namespace qv

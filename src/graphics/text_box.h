// A box of centred text lines over the graphics screen: the graphics half of the program's
// prompts (a question, a missing catalogue file, a damaged catalogue line). It puts back what
// it covered, and the drawing colours, when it goes.
#pragma once

#include <string>
#include <vector>

#include "graphics/graph_win.h"

namespace qv {

class GraphTextBox {
 public:
  // The lines are centred about (x, y), 15 pixels apart. The box reaches `reach` pixels to
  // either side and `halfHeight` up and down; the reach that callers work out from the number
  // of characters suits a narrower stroked font than ours, so the box grows when a line would
  // stick out of it and no text is left on the picture when the box goes.
  GraphTextBox(int x, int y, int reach, int halfHeight, const std::vector<std::string>& lines);
  ~GraphTextBox();
  GraphTextBox(const GraphTextBox&) = delete;
  GraphTextBox& operator=(const GraphTextBox&) = delete;

 private:
  KeepColours colours_;
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  GraphBoxBuffer buffer_;
};

// Reads keys until Enter or Esc arrives; true for Enter.
bool WaitForEnterOrEsc();

}  // namespace qv

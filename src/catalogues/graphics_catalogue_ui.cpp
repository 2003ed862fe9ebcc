#include "catalogues/graphics_catalogue_ui.h"

#include <algorithm>
#include <initializer_list>

#include "graphics/graph_app.h"
#include "graphics/graph_input.h"
#include "graphics/graph_win.h"
#include "platform/graph/graph.h"

namespace qv {

namespace {

// A box of three centred lines about (x, y), reaching `reach` pixels to either side and 30
// up and down; it puts back what it covered, and the drawing colour, when it goes. The
// reach that callers work out from the number of characters suits a narrower stroked font
// than ours: the box grows when a line would stick out of it, so that no text is left on
// the picture when the box goes.
class ThreeLineBox {
 public:
  ThreeLineBox(int x, int y, int reach, const std::string& line1, const std::string& line2,
               const std::string& line3)
      : colour_(graph::GetColour()) {
    graph::SetTextStyle(graph::Font::kSmall, graph::Direction::kHorizontal, 4);  // as OutTxtXY
    for (const std::string* line : {&line1, &line2, &line3}) {
      reach = std::max(reach, graph::TextWidth(*line) / 2 + 10);
    }
    x1_ = x - reach;
    y1_ = y - 30;
    x2_ = x + reach;
    y2_ = y + 30;
    OpenGraphBox(x1_, y1_, x2_, y2_, BoxColor, buffer_);
    graph::SetColour(0);
    graph::SetTextJustify(graph::HorizontalJustify::kCentre, graph::VerticalJustify::kCentre);
    OutTxtXY(x, y - 15, line1);
    OutTxtXY(x, y, line2);
    OutTxtXY(x, y + 15, line3);
  }
  ~ThreeLineBox() {
    CloseGraphBox(buffer_, x1_, y1_, x2_, y2_);
    graph::SetColour(colour_);
  }
  ThreeLineBox(const ThreeLineBox&) = delete;
  ThreeLineBox& operator=(const ThreeLineBox&) = delete;

 private:
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  int colour_;
  GraphBoxBuffer buffer_;
};

int Length(const std::string& s) { return static_cast<int>(s.size()); }

}  // namespace

bool GraphicsCatalogueUi::AskSkipMissingFile(const std::string& name, int x, int y) {
  if (!GraphicsActive()) return desktop_.AskSkipMissingFile(name, x, y);
  const std::string line1 = "File " + name + " not found.";
  ThreeLineBox box(x, y, 3 * Length(line1) + 10, line1, "Change CD-ROM and press <ENTER>",
                   "or press <Esc> to skip.");
  for (;;) {
    const unsigned char key = TheScreen().ReadKey().character;
    if (key == kEnterCharacter) return false;
    if (key == kEscCharacter) return true;
  }
}

bool GraphicsCatalogueUi::EscapePressed() {
  if (!GraphicsActive()) return desktop_.EscapePressed();
  return EscPressed();
}

void GraphicsCatalogueUi::ReportColumnError(const std::string& name, int column, int x, int y) {
  if (!GraphicsActive()) {
    desktop_.ReportColumnError(name, column, x, y);
    return;
  }
  const std::string line1 = "Error in column " + std::to_string(column) + " reading";
  const std::string line2 = "Data for " + name + " !";
  const int w = std::max(4 * Length(line1) + 10, 4 * Length(line2) + 10);
  ThreeLineBox box(x, y, w, line1, line2, "Press any key.");
  TheScreen().ReadKey();
}

}  // namespace qv

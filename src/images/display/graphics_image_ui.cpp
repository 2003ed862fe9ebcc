/*
 * Sends the plane dialog and beeps to the text desktop, and sends Yes/No there too unless the
 * graphics screen is up; on the graphics screen the question is drawn in a box over the picture.
 * Palette changes reach the screen only while graphics are active.
 */
#include "images/display/graphics_image_ui.h"

#include <algorithm>
#include <vector>

#include "graphics/graph_app.h"
#include "graphics/svga_palette.h"
#include "graphics/text_box.h"
#include "platform/graph/graph.h"

namespace qv {

bool GraphicsImageUi::GraphicsActive() { return qv::GraphicsActive(); }

void GraphicsImageUi::LeaveGraphics() { GraphicsStop(); }

int GraphicsImageUi::AskPlane(int count) { return desktop_.AskPlane(count); }

bool GraphicsImageUi::AskYesNo(const std::string& text) {
  if (!qv::GraphicsActive()) return desktop_.AskYesNo(text);
  std::vector<std::string> lines;
  // Splits the text at each '\r' into lines, so "a\rb" gives "a" and "b"; the prompt line is added
  // last.
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\r', start);
    lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  lines.push_back("Press <ENTER> to proceed or <Esc> to stop.");
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  // The box is centred on the screen and sized from its longest line, and it stays in scope while
  // the key is awaited.
  const GraphTextBox box(graph::MaxX() / 2, graph::MaxY() / 2, 3 * static_cast<int>(longest) + 10,
                         (30 + 15 * static_cast<int>(lines.size())) / 2, lines);
  return WaitForEnterOrEsc();
}

void GraphicsImageUi::Beep(int hz, int ms) { desktop_.Beep(hz, ms); }

void GraphicsImageUi::ShowPalette(const DacPalette16& palette) {
  if (qv::GraphicsActive()) SetVGAPalette16(palette);
}

}  // namespace qv

#include "images/display/graphics_image_ui.h"

#include <algorithm>
#include <vector>

#include "graphics/graph_app.h"
#include "graphics/graph_input.h"
#include "graphics/graph_win.h"
#include "platform/graph/graph.h"
#include "platform/screen/screen.h"
#include "graphics/svga_palette.h"

namespace qv {

bool GraphicsImageUi::GraphicsActive() { return qv::GraphicsActive(); }

void GraphicsImageUi::LeaveGraphics() { GraphicsStop(); }

// A message box cannot be seen over the graphics screen: leave it first, whoever calls.
void GraphicsImageUi::ShowError(const std::string& text) {
  if (qv::GraphicsActive()) GraphicsStop();
  desktop_.ShowError(text);
}

void GraphicsImageUi::ShowWarning(const std::string& text) {
  if (qv::GraphicsActive()) GraphicsStop();
  desktop_.ShowWarning(text);
}

int GraphicsImageUi::AskPlane(int count) { return desktop_.AskPlane(count); }

bool GraphicsImageUi::AskYesNo(const std::string& text) {
  if (!qv::GraphicsActive()) return desktop_.AskYesNo(text);
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\r', start);
    lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  lines.push_back("Press <ENTER> to proceed or <Esc> to stop.");

  const KeepColours colours;
  graph::SetTextStyle(graph::Font::kSmall, graph::Direction::kHorizontal, 4);  // as OutTxtXY
  std::size_t longest = 0;
  int reach = 0;
  for (const std::string& line : lines) {
    longest = std::max(longest, line.size());
    // The reach suits a narrower font than ours: grow it so that no line sticks out.
    reach = std::max(reach, graph::TextWidth(line) / 2 + 10);
  }
  reach = std::max(reach, 3 * static_cast<int>(longest) + 10);
  const int halfHeight = (30 + 15 * static_cast<int>(lines.size())) / 2;
  const int x = graph::MaxX() / 2, y = graph::MaxY() / 2;
  GraphBoxBuffer buffer;
  OpenGraphBox(x - reach, y - halfHeight, x + reach, y + halfHeight, BoxColor, buffer);
  graph::SetColour(0);
  graph::SetTextJustify(graph::HorizontalJustify::kCentre, graph::VerticalJustify::kCentre);
  int lineY = y - 15 * static_cast<int>(lines.size() - 1) / 2;
  for (const std::string& line : lines) {
    OutTxtXY(x, lineY, line);
    lineY += 15;
  }
  bool yes = false;
  for (;;) {
    const unsigned char key = TheScreen().ReadKey().character;
    if (key == kEnterCharacter || key == kEscCharacter) {
      yes = key == kEnterCharacter;
      break;
    }
  }
  CloseGraphBox(buffer, x - reach, y - halfHeight, x + reach, y + halfHeight);
  return yes;
}

void GraphicsImageUi::Beep(int hz, int ms) { desktop_.Beep(hz, ms); }

void GraphicsImageUi::OpenProgress() { desktop_.OpenProgress(); }

void GraphicsImageUi::UpdateProgress(float fraction, const std::string& message) {
  desktop_.UpdateProgress(fraction, message);
}

void GraphicsImageUi::CloseProgress() { desktop_.CloseProgress(); }

void GraphicsImageUi::ShowPalette(const DacPalette16& palette) {
  if (qv::GraphicsActive()) SetVGAPalette16(palette);
}

}  // namespace qv

#include "platform/textui/static_text.h"

namespace qv::tui {

StaticText::StaticText(const Rect& bounds, std::string text) : View(bounds), own_(std::move(text)), shown_(&own_) {
  growMode = 0;
}

void StaticText::SetText(std::string text) {
  own_ = std::move(text);
  shown_ = &own_;
  DrawView();
}

void StaticText::ShowBuffer(const std::string* buffer) {
  shown_ = buffer != nullptr ? buffer : &own_;
  DrawView();
}

std::vector<std::string> StaticText::BreakLines(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string rest = !text.empty() && text[0] == kCentreText ? text.substr(1) : text;
  if (width <= 0) return lines;
  std::size_t start = 0;
  while (start <= rest.size()) {
    const std::size_t cr = rest.find('\r', start);
    std::string paragraph = rest.substr(start, cr == std::string::npos ? std::string::npos : cr - start);
    // Break the paragraph into lines of at most `width` characters.
    do {
      if (static_cast<int>(paragraph.size()) <= width) {
        lines.push_back(paragraph);
        paragraph.clear();
        break;
      }
      std::size_t cut = paragraph.rfind(' ', width);
      if (cut == std::string::npos || cut == 0) cut = width;
      lines.push_back(paragraph.substr(0, cut));
      std::size_t next = cut;
      while (next < paragraph.size() && paragraph[next] == ' ') ++next;
      paragraph = paragraph.substr(next);
    } while (!paragraph.empty());
    if (cr == std::string::npos) break;
    start = cr + 1;
    if (start < rest.size() && rest[start] == '\n') ++start;  // CR LF counts as one break
  }
  return lines;
}

void StaticText::Draw(Canvas& canvas) {
  const Attribute attr = scheme().interior;
  canvas.Fill(extent(), ' ', attr);
  const std::string& text = *shown_;
  const bool centre = !text.empty() && text[0] == kCentreText;
  const std::vector<std::string> lines = BreakLines(text, width());
  for (int row = 0; row < height() && row < static_cast<int>(lines.size()); ++row) {
    const std::string& line = lines[row];
    const int x = centre ? (width() - static_cast<int>(line.size())) / 2 : 0;
    canvas.Text(x, row, line, attr);
  }
}

}  // namespace qv::tui

/*
 * Lays out and draws text that is either its own or a string kept elsewhere; shown_ always points
 * at one of them. Layout is a pure function and can be tested alone. Draw lays out again at the
 * current width on every redraw, so changes to a shown buffer or to the view's width appear then.
 */
#include "platform/textui/static_text.h"

namespace qv::tui {

StaticText::StaticText(const Rect& bounds, std::string text) : View(bounds), own_(std::move(text)), shown_(&own_) {
  growMode = 0;
}

void StaticText::SetText(std::string text) {
  own_ = std::move(text);
  // Setting text drops any buffer shown until now.
  shown_ = &own_;
  DrawView();
}

void StaticText::ShowBuffer(const std::string* buffer) {
  shown_ = buffer != nullptr ? buffer : &own_;
  DrawView();
}

std::vector<StaticText::Line> StaticText::Layout(const std::string& text, int width) {
  std::vector<Line> lines;
  // A width of zero or less yields no lines at all.
  if (width <= 0) return lines;
  // The leading mark also opens the first paragraph, so the per-paragraph check below strips it
  // from the text.
  const bool centreAll = !text.empty() && text[0] == kCentreText;
  std::size_t start = 0;
  for (;;) {
    const std::size_t cr = text.find('\r', start);
    std::string paragraph = text.substr(start, cr == std::string::npos ? std::string::npos : cr - start);
    bool centred = centreAll;
    if (!paragraph.empty() && paragraph[0] == kCentreText) {
      centred = true;
      paragraph.erase(0, 1);
    }
    // Break the paragraph into lines of at most `width` characters.
    for (;;) {
      if (static_cast<int>(paragraph.size()) <= width) {
        // An empty paragraph still yields an empty line, so two breaks in a row leave a blank row.
        lines.push_back({paragraph, centred});
        break;
      }
      // Searches for the last blank at or before index width, so a blank just after a full line
      // counts. Example: width 10 on "hello big world" cuts at 9, giving "hello big" and then
      // "world".
      std::size_t cut = paragraph.rfind(' ', width);
      // With no blank, or only a leading one, the line is cut hard at width characters.
      if (cut == std::string::npos || cut == 0) cut = width;
      lines.push_back({paragraph.substr(0, cut), centred});
      std::size_t next = cut;
      while (next < paragraph.size() && paragraph[next] == ' ') ++next;
      // The blanks at the cut are dropped, so the next line never begins with one.
      paragraph.erase(0, next);
      if (paragraph.empty()) break;
    }
    if (cr == std::string::npos) break;
    start = cr + 1;
    if (start < text.size() && text[start] == '\n') ++start;  // CR LF counts as one break
  }
  return lines;
}

void StaticText::Draw(Canvas& canvas) {
  const Attribute attr = scheme().interior;
  canvas.Fill(extent(), ' ', attr);
  const std::vector<Line> lines = Layout(*shown_, width());
  // Lines beyond the view's height are not drawn.
  for (int row = 0; row < height() && row < static_cast<int>(lines.size()); ++row) {
    const Line& line = lines[row];
    // Example: width 20 and a line of 7 characters start at column 6.
    const int x = line.centred ? (width() - static_cast<int>(line.text.size())) / 2 : 0;
    canvas.Text(x, row, line.text, attr);
  }
}

}  // namespace qv::tui

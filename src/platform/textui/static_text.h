// A static text: lines broken at carriage returns and, where a line is wider than the view,
// at the last blank that fits. Character 3 centres: at the very start of the text it
// centres every line; at the start of a later line (after a carriage return) it centres
// that line only, so one text can mix centred and left-aligned lines.
// The text is the view's own (SetText) or, for views that show a buffer kept elsewhere, the
// string it is pointed at (ShowBuffer): a change of that string shows at the next redraw.
#pragma once

#include <string>
#include <vector>

#include "platform/textui/view.h"

namespace qv::tui {

inline constexpr char kCentreText = 3;

class StaticText : public View {
 public:
  StaticText(const Rect& bounds, std::string text);

  const std::string& text() const { return *shown_; }
  void SetText(std::string text);
  // Shows `buffer` (which must outlive the view or be replaced) instead of the own text.
  void ShowBuffer(const std::string* buffer);

  void Draw(Canvas& canvas) override;

  struct Line {
    std::string text;  // without the centring mark
    bool centred = false;
    bool operator==(const Line&) const = default;
  };
  // The lines the text shows in a view `width` columns wide.
  static std::vector<Line> Layout(const std::string& text, int width);

 private:
  std::string own_;
  const std::string* shown_;
};

}  // namespace qv::tui

// A static text: lines broken at carriage returns and, where a line is wider than the view,
// at the last blank that fits. A text that begins with character 3 centres every line.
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

  // The lines the text shows in a view `width` columns wide (the centring mark removed).
  static std::vector<std::string> BreakLines(const std::string& text, int width);

 private:
  std::string own_;
  const std::string* shown_;
};

}  // namespace qv::tui

// The clock at the right end of the menu bar line: hours and minutes, the colon blinking
// once a second. Advanced from the application's idle processing.
#pragma once

#include <string>

#include "platform/textui/view.h"

namespace qv {

class TClockView : public tui::View {
 public:
  explicit TClockView(const tui::Rect& bounds) : View(bounds) {}

  void Draw(tui::Canvas& canvas) override;
  // Reads the clock and redraws when the second changed; nothing while the graphics screen
  // is shown.
  virtual void Update();

  const std::string& timeText() const { return TimeStr; }

 private:
  int lastS = 99;
  std::string TimeStr;
};

// Columns the clock takes at the right end of the menu bar line.
inline constexpr int kClockWidth = 6;

}  // namespace qv

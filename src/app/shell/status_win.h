// The status window over the lowest 8 rows of the desktop: two lines about what is loaded
// (image, colour table, binning, elements, catalogue, selected stars) and two lines of the
// last command's message. It never takes the focus and cannot be closed.
#pragma once

#include <string>

#include "platform/textui/static_text.h"
#include "platform/textui/window.h"

namespace qv {

class TStatusWin : public tui::Window {
 public:
  // Covers the lowest 8 rows of `desktopExtent` over its whole width.
  explicit TStatusWin(const tui::Rect& desktopExtent);

  // Rebuilds the status lines from the global state and shows `Msg` as the message.
  void UpDate(const std::string& Msg);
  // Rebuilds the status lines and keeps the message.
  void Refresh();

  const std::string& statusText() const { return StatBuf; }
  const std::string& messageText() const { return MsgBuf; }

 private:
  std::string StatBuf;
  std::string MsgBuf;
  tui::StaticText* StatTxt;
  tui::StaticText* MsgTxt;
};

// Rows the status window takes at the foot of the desktop; text file windows leave them free.
inline constexpr int kStatusWindowRows = 8;

}  // namespace qv

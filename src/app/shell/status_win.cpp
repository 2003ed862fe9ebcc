/*
 * Builds the status window along the foot of the desktop and refreshes its two texts. Each text
 * view shows a string member, so UpDate only rewrites those strings, padded to their old length,
 * and redraws.
 */
#include "app/shell/status_win.h"

#include "app/shell/status_facts.h"
#include "app/status_texts.h"
#include "core/text_utils.h"

namespace qv {

TStatusWin::TStatusWin(const tui::Rect& desktopExtent)
    : Window(tui::Rect(desktopExtent.a.x, desktopExtent.b.y - kStatusWindowRows, desktopExtent.b.x,
                       desktopExtent.b.y),
             "Status", 0) {
  SetSelectable(false);
  SetFlags(tui::kWindowMove);
  SetTileable(false);
  // Never active, yet framed in the active colour (shared by every blue window).
  tui::ColourScheme& colours = tui::SchemeOf(palette());
  colours.framePassive = colours.frameActive;
  const int w = width();
  // Both texts start at column 4 and end one column short of the width; the status text starts at
  // row 2 and the message at row 5.
  StatTxt = Add<tui::StaticText>(tui::Rect(4, 2, w - 1, 4), "");
  MsgTxt = Add<tui::StaticText>(tui::Rect(4, 5, w - 1, 7), "");
  StatTxt->ShowBuffer(&StatBuf);
  MsgTxt->ShowBuffer(&MsgBuf);
}

void TStatusWin::UpDate(const std::string& Msg) {
  StatBuf = PadToReplace(StatusText(CurrentStatusFacts()), StatBuf);
  MsgBuf = PadToReplace(Trim(Msg), MsgBuf);
  StatTxt->ShowBuffer(&StatBuf);
  MsgTxt->ShowBuffer(&MsgBuf);
  DrawView();
}

void TStatusWin::Refresh() { UpDate(MsgBuf); }

}  // namespace qv

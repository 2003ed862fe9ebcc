#include "app/shell/clock_view.h"

#include "app/status_texts.h"
#include "graphics/graph_app.h"
#include "platform/host/clock.h"
#include "platform/screen/screen.h"

namespace qv {

void TClockView::Draw(tui::Canvas& canvas) {
  // The menu bar's own colours, so the clock reads as part of the bar.
  canvas.Fill(extent(), ' ', tui::AppColours::kMenuNormal);
  canvas.Text(0, 0, TimeStr, tui::AppColours::kMenuNormal);
}

void TClockView::Update() {
  if (GraphicsActive()) return;
  const DateTime now = Clock::Now();
  if (now.second != lastS) {
    TimeStr = ClockText(now.hour, now.minute, now.second);
    DrawView();
  }
  lastS = now.second;
}

}  // namespace qv

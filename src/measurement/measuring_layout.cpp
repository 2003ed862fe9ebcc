#include "measurement/measuring_layout.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int kNarrowestPanelHalfWidth = 180;
constexpr int kPanelHalfHeight = 26;
constexpr int kPanelTextMargin = 6;  // blank pixels between the panel's text and its border
constexpr int kScreenMargin = 4;     // between the panel's border and the screen's edge
// The frame's title stands above the frame: its tallest glyphs reach this far above the
// frame's starting row, plus one blank row.
constexpr int kTitleRise = 6;
// From the frame's starting row to the panel's centre, less the image's height.
constexpr int kPanelBelowFrame = 50;

}  // namespace

MeasuringLayout LayOutMeasuringScreen(int maxX, int maxY, int shownCols, int shownRows, int widestPanelLine) {
  MeasuringLayout layout;
  layout.panelHalfHeight = kPanelHalfHeight;
  const int roomHalfWidth = (maxX + 1) / 2 - kScreenMargin - 1;
  layout.panelHalfWidth =
      std::min(std::max(kNarrowestPanelHalfWidth, (widestPanelLine + 1) / 2 + kPanelTextMargin), roomHalfWidth);

  // Centred, the frame's 3 pixels to the left and the room under the picture for the panel
  // taken into account.
  layout.frameX = maxX / 2 - shownCols / 2 - 3;
  const int centred = maxY / 2 - shownRows / 2 - 45;
  // The lowest start that keeps the panel's border on the screen.
  const int lowest = maxY - shownRows - kPanelBelowFrame - kPanelHalfHeight - 1;
  layout.frameY = std::max(centred, std::min(kTitleRise, lowest));

  layout.panelX = maxX / 2;
  layout.panelY = layout.frameY + shownRows + kPanelBelowFrame;
  return layout;
}

}  // namespace qv

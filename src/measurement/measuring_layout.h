// Where the measuring screen puts the framed image and the information panel below it. No
// drawing here: the screen draws what this works out.
#pragma once

namespace qv {

struct MeasuringLayout {
  int frameX = 0, frameY = 0;  // where the framed image starts, as the image display takes it
  int panelX = 0, panelY = 0;  // centre of the panel
  int panelHalfWidth = 0;
  int panelHalfHeight = 0;
};

// The image shown `shownCols` x `shownRows` screen pixels, centred across and raised to
// leave room for the panel, on a screen whose largest coordinates are `maxX`, `maxY`.
// `widestPanelLine` is the width in pixels of the panel's longest line: the panel grows to
// hold it where the screen has room. Where the centred image would push the frame's title
// off the top of the screen, the image moves down as far as the panel still fits below it.
MeasuringLayout LayOutMeasuringScreen(int maxX, int maxY, int shownCols, int shownRows, int widestPanelLine);

}  // namespace qv

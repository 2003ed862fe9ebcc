// The drawn parts of the star chart: the grey palette, star symbols, the numbered marks of
// the stars picked and the centre cross. Coordinates are those of the current viewport.
#pragma once

#include <string>

#include "reduction/objects_info.h"

namespace qv {

// Palette register i shows DAC entry i, set to the grey 4i of 63.
void SetChartPalette();

// A star at (x, y): a pixel in the drawing colour and, for a radius above 0, a circle of
// that radius, filled in the fill colour when `fill`.
void DrawStarSymbol(int x, int y, int radius, bool fill);

// The mark of picked star i of `table` in `colour` (8 draws it, 0 takes it away): its number
// above the star and three ticks left, right and below, `radius` + 2 from the star.
// (originX, originY) is the screen point of the viewport's corner.
void DrawStarMark(const ObjectsInfoType& table, int i, int radius, int colour, int originX, int originY);

// The cross at the chart centre: three grey lines each way, a bright one through the middle.
void DrawCentreCross(int cx, int cy);

}  // namespace qv

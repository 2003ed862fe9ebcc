// The arithmetic of the chart commands: where the chart box stands, how large its field is
// when the chart goes beside the image, and the scale between chart and image.
#pragma once

#include <optional>

#include "catalogues/image_pointing.h"
#include "images/image.h"

namespace qv {

struct ChartBox {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool operator==(const ChartBox&) const = default;
};

// The box on a screen whose largest coordinates are maxX, maxY: the whole screen less a
// margin and the room for the title, or beside the image the left part, a square.
ChartBox ChartBoxFor(int maxX, int maxY, bool besideImage);

// Height (arcminutes) of a chart box of `boxHeight` pixels that shows the image at
// `chartScale` (chart pixels per binned image pixel): one image pixel is pixelHigh / focLen
// radians (both in millimetres).
double ImageFieldHeight(const ParamType& param, float chartScale, int binning, int boxHeight);

// Image pixels per chart pixel, for the offsets of the stars picked: the field chosen in the
// dialog against the image's own field, then through the image's chart scale.
double ChartToImageScale(double field, double imageField, float chartScale, int binning);

// The top of the image drawn beside the chart: centred on the box's height.
int ImageTopBesideChart(const ChartBox& box, int rows, float chartScale, int binning);

}  // namespace qv

#include "catalogues/chart/chart_layout.h"

#include "core/settings.h"
#include "ephem/calendar.h"
#include "ephem/orbit_type.h"
#include "images/image.h"
#include "images/image_date.h"
#include "platform/base/numeric.h"
#include "core/angle_units.h"

namespace qv {

namespace {
// Share of the screen width the chart takes beside the image.
constexpr double kChartShare = 0.55;
}  // namespace

ChartBox ChartBoxFor(int maxX, int maxY, bool besideImage) {
  ChartBox box{3, 20, maxX - 3, maxY - 3};
  if (besideImage) {
    box.x2 = static_cast<int>(Round(box.x2 * kChartShare)) - 10;
    box.y1 = (maxY - box.x2) / 2 + 20;
    box.y2 = (maxY + box.x2) / 2 - 3;
  }
  return box;
}

double ImageFieldHeight(const ParamType& param, float chartScale, int binning, int boxHeight) {
  // Height of one image pixel, then of one chart pixel (arcminutes).
  double pixel = kArcsecPerRadian / param.FocLen * param.PixelHigh / 60.0;
  pixel = pixel / chartScale * binning;
  return boxHeight * pixel;
}

double ChartToImageScale(double field, double imageField, float chartScale, int binning) {
  const double ratio = field == imageField ? 1.0 : field / imageField;
  return ratio / chartScale * binning;
}

int ImageTopBesideChart(const ChartBox& box, int rows, float chartScale, int binning) {
  return (box.y1 + box.y2) / 2 - static_cast<int>(Round(rows * chartScale / (2.0 * binning)));
}

}  // namespace qv

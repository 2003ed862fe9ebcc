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

std::optional<SkyPosition> ObjectPlaceAtImageTime(const ImageType& image) {
  if (!Elem.Valid) return std::nullopt;
  const ImageDateTime& t = image.Param.Date;
  const double jd = JulianDate(t.Year, t.Month, t.Day, t.Hour, t.Min + (SecondsOf(t) + InitData.DeltaT) / 60.0);
  double ra = 0, de = 0, r = 0, delta = 0;
  float elongation = 0, magnitude = 0;
  if (!Elem.TopocentricPos(jd, InitData.Long * kDegToRad, InitData.Lat * kDegToRad, InitData.Height, InitData.DeltaT, ra, de, r, delta,
                           elongation, magnitude)) {
    return std::nullopt;
  }
  return SkyPosition{ra / kDegToRad / 15.0, de / kDegToRad};
}

std::optional<SkyPosition> HeaderPointing(const ImageType& image) {
  // Only FITS headers give the pointing.
  const FrameFacts& facts = image.Facts;
  if (InitData.CCD == FITSCCD && facts.pointingRa > 0 && facts.pointingDe > kUnknownPosition) {
    return SkyPosition{facts.pointingRa, facts.pointingDe};
  }
  return std::nullopt;
}

std::optional<SkyPosition> ImageCentre(const ImageType& image) {
  // Elements without a computable orbit point nowhere; the next source decides.
  if (const auto place = ObjectPlaceAtImageTime(image)) return place;
  return HeaderPointing(image);
}

}  // namespace qv

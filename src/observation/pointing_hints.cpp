/*
 * Collects distinct sky places where a frame may point, in order: its header, the elements' place
 * at the image time, and the last chart when it was centred. A later hint within a tenth of the
 * frame's width of an earlier one is dropped.
 */
#include "observation/pointing_hints.h"

#include "catalogues/angular_distance.h"
#include "core/angle_units.h"
#include "core/last_state.h"

namespace qv {

namespace {

// Two pointing hints closer than this share of the frame's width are one.
constexpr double kSameHintShareOfWidth = 0.1;

}  // namespace

double ArcsecPerPixel(const ParamType& param) {
  // A zero or negative focal length or pixel size gives 0. The width is then 0, so no distance is
  // below the limit and no hint is merged.
  if (param.FocLen <= 0 || param.PixelHigh <= 0) return 0;
  // Pixel size over focal length, in the same units, gives radians per pixel. For example 0.009 /
  // 1000 = 9e-6 rad, about 1.86".
  return kArcsecPerRadian * param.PixelHigh / param.FocLen;
}

void AddPointingHint(std::vector<PointingHint>& hints, const ParamType& param, const std::optional<SkyPosition>& place,
                     const char* source) {
  if (!place) return;
  const double widthRad = ArcsecPerPixel(param) * param.cols / kArcsecPerRadian;
  for (const PointingHint& hint : hints)
    if (AngularDistance(hint.ra_hours, hint.de_deg, place->ra_hours, place->de_deg) < kSameHintShareOfWidth * widthRad)
      return;
  hints.push_back({place->ra_hours, place->de_deg, source});
}

std::vector<PointingHint> PointingHints(const ImageType& image) {
  std::vector<PointingHint> hints;
  AddPointingHint(hints, image.Param, HeaderPointing(image), "the frame's header");
  AddPointingHint(hints, image.Param, ObjectPlaceAtImageTime(image), "the elements");
  // The last chart counts only when it was centred.
  if (LastState.chartCentred) AddPointingHint(hints, image.Param, SkyPosition{LastState.Ra, LastState.De}, "the last chart");
  return hints;
}

}  // namespace qv

#include "observation/pointing_hints.h"

#include <optional>

#include "catalogues/angular_distance.h"
#include "catalogues/image_pointing.h"
#include "core/angle_units.h"
#include "core/last_state.h"

namespace qv {

namespace {

constexpr double kSameHintShareOfWidth = 0.1;

}  // namespace

double ArcsecPerPixel(const ParamType& param) {
  if (param.FocLen <= 0 || param.PixelHigh <= 0) return 0;
  return kArcsecPerRadian * param.PixelHigh / param.FocLen;
}

std::vector<PointingHint> PointingHints(const ImageType& image) {
  std::vector<PointingHint> hints;
  const double widthRad = ArcsecPerPixel(image.Param) * image.cols() / kArcsecPerRadian;
  const auto add = [&](const std::optional<SkyPosition>& place, const char* source) {
    if (!place) return;
    for (const PointingHint& hint : hints) {
      if (AngularDistance(hint.ra_hours, hint.de_deg, place->ra_hours, place->de_deg) < kSameHintShareOfWidth * widthRad)
        return;
    }
    hints.push_back({place->ra_hours, place->de_deg, source});
  };
  add(HeaderPointing(image), "the frame's header");
  add(ObjectPlaceAtImageTime(image), "the elements");
  if (LastState.chartCentred) add(SkyPosition{LastState.Ra, LastState.De}, "the last chart");
  return hints;
}

}  // namespace qv

#include "observation/measuring_steps.h"

#include <cmath>

#include "astrometry/detected_image_stars.h"
#include "reduction/aperture_photometry.h"
#include "reduction/background.h"
#include "reduction/intensity.h"
#include "reduction/profile_fit.h"
#include "reduction/recentred_centroid.h"
#include "reduction/star_spread.h"

namespace qv {

namespace {

// The local sky's ring (pixels).
constexpr double kLocalSkyGap = 3;
constexpr double kLocalSkyWidth = 8;

}  // namespace

float CentroidThreshold(const ObjectsInfoType& table) { return table.Intens[0] + 3.0F * table.Sigma; }

void MeasureSkyAt(const PixelSource& frame, const MeasuringBox& box, ObjectsInfoType& table) {
  const BackgroundLevel level = MeasureBackground(frame, box.cx, box.cy, box.bw, box.bh);
  table.Intens[0] = level.level;
  table.Sigma = level.sigma;
}

void MeasureLocalSkyAt(const PixelSource& frame, const MeasuringBox& box, ObjectsInfoType& table) {
  // The ring starts beyond the box's corners, so that the star's own light stays out of it.
  const double inner = std::hypot(box.bw, box.bh) + kLocalSkyGap;
  const ApertureMeasure ring = MeasureAperture(frame, box.cx, box.cy, 0, inner, inner + kLocalSkyWidth);
  table.Intens[0] = static_cast<float>(ring.sky);
  table.Sigma = static_cast<float>(ring.skyNoise * kMeanDeviationPerSigma);
}

StarPlace MeasureStarPlace(const PixelSource& frame, const MeasuringBox& box, const ObjectsInfoType& table,
                           std::uint16_t displayBackground) {
  StarPlace place;
  place.box = box;
  const BoxCentreLimits limits{box.bw + 1, frame.cols() - box.bw, box.bh + 1, frame.rows() - box.bh};
  RecentredCenteroid(frame, place.box.cx, place.box.cy, box.bw, box.bh, CentroidThreshold(table), displayBackground,
                     limits, place.centroidX, place.centroidY, place.S, place.N);
  place.x = place.centroidX;
  place.y = place.centroidY;
  ProfileFit fit;
  if (FitStarProfile(frame, place.box.cx, place.box.cy, box.bw, box.bh, place.centroidX, place.centroidY,
                     table.Intens[0], fit)) {
    place.fitted = true;
    place.x = fit.x;
    place.y = fit.y;
    place.error_px = fit.error_px;
  }
  return place;
}

void MeasureObjectBrightnessAt(const PixelSource& frame, const MeasuringBox& box, std::uint16_t displayBackground,
                               ObjectsInfoType& table) {
  const MeasuringBox on = MeasureStarPlace(frame, box, table, displayBackground).box;
  table.Intens[table.No + 1] = static_cast<float>(Intensity(frame, on.cx, on.cy, on.bw, on.bh, table.Intens[0]));
}

void MeasurePositionAt(const PixelSource& frame, const MeasuringBox& box, int entry, bool photometry,
                       std::uint16_t displayBackground, ObjectsInfoType& table) {
  const StarPlace place = MeasureStarPlace(frame, box, table, displayBackground);
  const int index = entry == 0 ? table.No + 1 : entry;
  table.x[index] = place.x;
  table.y[index] = place.y;
  if (entry == 0) {
    table.Pixels = static_cast<std::uint16_t>(place.N);
    // The mean signal per pixel in units of the sky noise; a sky without noise has no unit.
    table.ObjSigmas =
        table.Sigma > 0.0F && place.N > 0 ? static_cast<float>(place.S / (place.N * table.Sigma) + 3.0) : 0.0F;
    // The place's error: the profile fit's own where it settled on the star (with the floor a
    // star's position never gets below, as the detected stars have it), else that of a
    // centroid of the star's width and S/N.
    if (place.fitted && place.error_px > 0.0) {
      table.ObjPosErr = static_cast<float>(std::hypot(place.error_px, kPositionErrorFloor_px));
    } else {
      const StarSpread spread = MeasureStarSpread(frame, place.x, place.y, box.bw, box.bh, table.Intens[0],
                                                  table.Sigma / kMeanDeviationPerSigma);
      table.ObjPosErr = static_cast<float>(CentroidError_px(spread.fwhm_px, spread.snr));
    }
  } else if (photometry) {
    const MeasuringBox& on = place.box;
    table.Intens[entry] = static_cast<float>(Intensity(frame, on.cx, on.cy, on.bw, on.bh, table.Intens[0]));
  }
}

}  // namespace qv

/*
 * Fills the measurement table from the pixels in a measuring box. The sky steps write the sky
 * level to Intens[0] and its spread to Sigma, and the object and star steps read both back, so a
 * sky step must run before them. MeasurePositionAt stores the object in entry No + 1 and each
 * reference star in its own entry, so the table's star entries are never overwritten by the
 * object.
 */
#include "measurement/measuring_steps.h"

#include <cmath>

#include "astrometry/detected_image_stars.h"
#include "reduction/aperture_photometry.h"
#include "reduction/background.h"
#include "reduction/intensity.h"
#include "reduction/recentred_centroid.h"
#include "reduction/star_spread.h"

namespace qv {

namespace {

// The local sky's ring (pixels).
constexpr double kLocalSkyGap = 3;
constexpr double kLocalSkyWidth = 8;

}  // namespace

// With Intens[0] = 100 and Sigma = 5 the threshold is 115; only the sky step that ran last decides
// it.
float CentroidThreshold(const ObjectsInfoType& table) { return table.Intens[0] + 3.0F * table.Sigma; }

void MeasureSkyAt(const PixelSource& frame, const MeasuringBox& box, ObjectsInfoType& table) {
  const BackgroundLevel level = MeasureBackground(frame, box.cx, box.cy, box.bw, box.bh);
  table.Intens[0] = level.level;
  table.Sigma = level.sigma;
}

void MeasureLocalSkyAt(const PixelSource& frame, const MeasuringBox& box, ObjectsInfoType& table) {
  // The ring starts beyond the box's corners, so that the star's own light stays out of it.
  const double inner = std::hypot(box.bw, box.bh) + kLocalSkyGap;
  // The ring runs from `inner` to `inner + 8` pixels around the box centre; for a 5 x 5 box that
  // is about 10.1 to 18.1 pixels.
  const ApertureMeasure ring = MeasureAperture(frame, box.cx, box.cy, 0, inner, inner + kLocalSkyWidth);
  table.Intens[0] = static_cast<float>(ring.sky);
  table.Sigma = static_cast<float>(ring.skyNoise * kMeanDeviationPerSigma);
}

void MeasureObjectBrightnessAt(const PixelSource& frame, const MeasuringBox& box, ObjectsInfoType& table) {
  // The object's brightness is the box's sum above the sky level in Intens[0], stored after the No
  // star entries.
  table.Intens[table.No + 1] = static_cast<float>(Intensity(frame, box.cx, box.cy, box.bw, box.bh, table.Intens[0]));
}

void MeasurePositionAt(const PixelSource& frame, const MeasuringBox& box, int entry, bool photometry,
                       std::uint16_t displayBackground, ObjectsInfoType& table) {
  // Each limit keeps the whole box inside the frame: with 100 columns and bw 5 the centre may move
  // from column 6 to 95.
  const BoxCentreLimits limits{box.bw + 1, frame.cols() - box.bw, box.bh + 1, frame.rows() - box.bh};
  int X = box.cx;
  int Y = box.cy;
  double xc = 0, yc = 0, S = 0;
  int N = 0;
  RecentredCenteroid(frame, X, Y, box.bw, box.bh, CentroidThreshold(table), displayBackground, limits, xc, yc, S, N);
  // Entry 0 means the object, so its centroid goes after the reference stars rather than over
  // entry 0, which holds the sky.
  const int index = entry == 0 ? table.No + 1 : entry;
  table.x[index] = xc;
  table.y[index] = yc;
  if (entry == 0) {
    table.Pixels = static_cast<std::uint16_t>(N);
    // The mean signal per pixel in units of the sky noise; a sky without noise has no unit.
    table.ObjSigmas = table.Sigma > 0.0F && N > 0 ? static_cast<float>(S / (N * table.Sigma) + 3.0) : 0.0F;
    const StarSpread spread = MeasureStarSpread(frame, xc, yc, box.bw, box.bh, table.Intens[0],
                                                table.Sigma / kMeanDeviationPerSigma);
    // The position error comes from the star's width and signal-to-noise ratio, which are measured
    // around the new centroid.
    table.ObjPosErr = static_cast<float>(CentroidError_px(spread.fwhm_px, spread.snr));
  } else if (photometry) {
    table.Intens[entry] = static_cast<float>(Intensity(frame, box.cx, box.cy, box.bw, box.bh, table.Intens[0]));
  }
}

}  // namespace qv

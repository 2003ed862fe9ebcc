#include "night/stack_measurement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/median.h"
#include "observation/measurement_reduction.h"
#include "observation/measuring_box.h"
#include "observation/measuring_steps.h"
#include "reduction/gaussian_width.h"
#include "reduction/trailed_source_fit.h"
#include "stacking/frame_resampling.h"

namespace qv {

namespace {

// The measuring box and the aperture, in star widths (as the series measures).
constexpr double kBoxWidths = 1.5;
constexpr int kSmallestBox = 3, kLargestBox = 25;
constexpr double kApertureWidths = 1.5;
// Below this S/N the object is not told from the noise.
constexpr double kLeastSnr = 3;
// Places around the object on each of two rings where the noise of its light is measured.
constexpr int kNoiseSamples = 16;

// The share of a star's light that the fit of its image finds once the star was resampled,
// over the sub-pixel shifts alike: the interpolation softens the image a little, which the
// frames on the stack went through and the reference frame's stars of the zero point did not.
double ResampledLightShare(double sigma) {
  TrailedSourceImage star(sigma, 0, 0);
  star.Window(0, 0);
  std::vector<double> original, model;
  star.Fill(0, 0, original);
  const int w = star.w, h = star.h;
  const auto at = [&](int i, int j) {
    return i < 0 || j < 0 || i >= w || j >= h ? 0.0 : original[static_cast<std::size_t>(j) * w + i];
  };
  constexpr int kPhases = 4;
  double share = 0;
  for (int a = 0; a < kPhases; ++a)
    for (int b = 0; b < kPhases; ++b) {
      const double u = (a + 0.5) / kPhases, v = (b + 0.5) / kPhases;
      double wx[4], wy[4];
      CubicWeights(u, wx);
      CubicWeights(v, wy);
      // Grid pixel p samples the frame at p + (u, v): the star stands at (-u, -v) on it.
      star.Fill(-u, -v, model);
      double sumMR = 0, sumMM = 0;
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
          double resampled = 0;
          for (int q = 0; q < 4; ++q)
            for (int r = 0; r < 4; ++r) resampled += wx[r] * wy[q] * at(i + r - 1, j + q - 1);
          const double m = model[static_cast<std::size_t>(j) * w + i];
          sumMR += m * resampled;
          sumMM += m * m;
        }
      share += sumMR / sumMM / (kPhases * kPhases);
    }
  return share;
}

}  // namespace

// The sky about (x, y) and its noise, from a ring clear of a source drawn out by `trail`.
ApertureMeasure SkyAroundSource(const PixelSource& pixels, double x, double y, double width, double trail) {
  const double inner = 2 * width + 2 + trail / 2;
  return MeasureAperture(pixels, x, y, kApertureWidths * width, inner, inner + std::max(4.0, 2 * width));
}

// The settings are the measuring road's; the steps taken here need none of them yet.
StackMeasurement MeasureOnStack(const FrameStack& stack, double x, double y, const InitDataType& /*settings*/) {
  StackMeasurement out;
  out.x = x;
  out.y = y;
  if (!stack.image.Valid) {
    out.failure = "There is no stack to measure on.";
    return out;
  }
  const ImagePixels pixels(stack.image);
  const int cols = pixels.cols(), rows = pixels.rows();
  if (x < 1 || y < 1 || x > cols || y > rows) {
    out.failure = "The place lies off the stack.";
    return out;
  }
  const double width = stack.typicalFwhm_px > 0 ? stack.typicalFwhm_px : 3.0;
  const double trail = std::hypot(stack.objectTrailX_px, stack.objectTrailY_px);
  const int half = std::clamp(static_cast<int>(std::lround(kBoxWidths * width + trail / 2)), kSmallestBox, kLargestBox);
  ObjectsInfoType table;
  table.No = 0;
  MeasuringBox box{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), half, half};
  for (int pass = 0; pass < 2; ++pass) {
    ClampBox(box, cols, rows, 0);
    MeasureLocalSkyAt(pixels, box, table);
    MeasurePositionAt(pixels, box, 0, false, 0, table);
    if (table.Pixels == 0) break;
    box.cx = static_cast<int>(std::lround(table.x[1]));
    box.cy = static_cast<int>(std::lround(table.y[1]));
  }
  if (table.Pixels == 0) {
    out.failure = "The object was not found above the noise.";
    return out;
  }
  double cx = table.x[1], cy = table.y[1];
  // The image of the object is known, a star's drawn out along the trail: fitted with it, the
  // centre has no pull towards the pixel centres and comes close to the photon limit.
  const ApertureMeasure sky = SkyAroundSource(pixels, cx, cy, width, trail);
  const TrailedSourceFit light = sky.valid ? FitTrailedSource(pixels, cx, cy, width / kFwhmPerSigma, stack.objectTrailX_px,
                                                        stack.objectTrailY_px, sky.sky, sky.skyNoise, true)
                                       : TrailedSourceFit{};
  // The resampling spreads each pixel's noise over its neighbours: the scatter of the pixels
  // says too little of the noise of a sum over many. The same fit laid on the sky around
  // the object, where nothing stands, tells the noise of its light as it is.
  double noise = 0;
  if (light.valid) {
    std::vector<double> fluxes;
    const double reach = 3 * width / kFwhmPerSigma + 0.5 * trail + 1;
    for (double ring : {2.5 * reach, 3.5 * reach})
      for (int k = 0; k < kNoiseSamples; ++k) {
        const double a = 2 * M_PI * (k + 0.5 * (ring > 3 * reach)) / kNoiseSamples;
        const double sx = cx + ring * std::cos(a), sy = cy + ring * std::sin(a);
        if (sx - reach < 1 || sy - reach < 1 || sx + reach > cols || sy + reach > rows) continue;
        const TrailedSourceFit empty = FitTrailedSource(pixels, sx, sy, width / kFwhmPerSigma, stack.objectTrailX_px,
                                                  stack.objectTrailY_px, sky.sky, sky.skyNoise, false);
        if (empty.valid) fluxes.push_back(empty.flux);
      }
    if (fluxes.size() >= kNoiseSamples / 2) {
      const double middle = MedianOf(fluxes);
      for (double& f : fluxes) f = std::fabs(f - middle);
      noise = 1.4826 * MedianOf(fluxes);
    }
    // Never below the noise of independent pixels.
    noise = std::max(noise, light.error);
  }
  out.snr = light.valid && light.flux > 0 ? light.flux / noise : 0;
  if (out.snr < kLeastSnr) {
    out.failure = "The object was not found above the noise.";
    return out;
  }
  cx = light.x;
  cy = light.y;
  // The fit's error of the centre, grown as the noise of its light is.
  const double error_px = light.error_px * noise / light.error;
  out.x = cx;
  out.y = cy;
  stack.plate.PixelToSky(cx, cy, out.ra_hours, out.de_deg);
  if (stack.zeroPoint != 0) {
    // All frames but the reference were resampled at some sub-pixel shift.
    const double frames = std::max(1, stack.framesUsed);
    const double share = (1 + (frames - 1) * ResampledLightShare(width / kFwhmPerSigma)) / frames;
    out.mag = static_cast<float>(stack.zeroPoint - 2.5 * std::log10(light.flux / share));
  }
  // The place's error: the centroid's, and the plate's at a typical place of its stars.
  const double centroid = ObjectCentroidError_px(error_px) * stack.plate.arcsecPerPixel;
  const int constants = ConstantsPerAxis(stack.plate.model.order);
  const double share = stack.plate.starsUsed > constants ? static_cast<double>(constants) / stack.plate.starsUsed : 1.0;
  out.errRa_arcsec = std::sqrt(centroid * centroid + stack.plate.rmsRa_arcsec * stack.plate.rmsRa_arcsec * share);
  out.errDe_arcsec = std::sqrt(centroid * centroid + stack.plate.rmsDe_arcsec * stack.plate.rmsDe_arcsec * share);
  return out;
}

}  // namespace qv

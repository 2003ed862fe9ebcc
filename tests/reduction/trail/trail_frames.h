// Generated frames of one moving object for the tests of the trailed-image fit: the test
// support's renderer draws the trail as a dense row of pixel-integrated Gaussian stars (not
// the fit's own model), on a flat sky with normal read noise.
#pragma once

#include <algorithm>
#include <cmath>

#include "reduction/trail_fit.h"
#include "support/synthetic_star_frame.h"

namespace qv::test {

inline constexpr double kTrailFwhm = 3.0;
inline constexpr double kTrailSky = 1000.0;

// The object: its centre at mid-exposure, the trail's length and direction, its flux.
struct TrailTruth {
  double x = 32, y = 32;
  double length_px = 0, angle_rad = 0;
  double flux = 0;
};

inline TrailShape ShapeOf(const TrailTruth& truth) {
  const double sigma = kTrailFwhm / kFwhmPerSigma;
  return {sigma, sigma, truth.length_px, truth.angle_rad};
}

// The renderer draws a trail as steps + 1 stars from its one end to the other, steps =
// ceil(length / (0.2 FWHM)). Its ends are drawn in by half a star's share of the length, so
// that the stars stand in the middle of equal parts of the true trail: its even sweep. A
// count whose steps fall exactly on the renderer's spacing is passed over, since rounding
// could give it one star more.
inline double RenderedLength(double length_px) {
  if (length_px <= 0) return 0;
  for (int stars = 2;; ++stars) {
    const double drawn = length_px * (stars - 1) / stars;
    const double steps = drawn / (0.2 * kTrailFwhm);
    if (std::fabs(steps - std::round(steps)) > 1e-6 && std::max(1, static_cast<int>(std::ceil(steps))) == stars - 1)
      return drawn;
  }
}

inline SyntheticFrameRecipe TrailRecipe(const TrailTruth& truth, double readNoise, unsigned seed, int size = 64) {
  SyntheticFrameRecipe recipe;
  recipe.cols = recipe.rows = size;
  recipe.skyLevel = kTrailSky;
  recipe.readNoise = readNoise;
  recipe.fwhm = kTrailFwhm;
  recipe.seed = seed;
  const double hx = 0.5 * RenderedLength(truth.length_px) * std::cos(truth.angle_rad);
  const double hy = 0.5 * RenderedLength(truth.length_px) * std::sin(truth.angle_rad);
  recipe.trails.push_back({truth.x - hx, truth.y - hy, truth.x + hx, truth.y + hy, truth.flux});
  return recipe;
}

// The fit's request for the object as a prediction gives it: the truth's shape, the centre
// moved by (dx, dy), the frame's sky and noise.
inline TrailFitRequest RequestFor(const TrailTruth& truth, double noise, double dx = 0, double dy = 0) {
  TrailFitRequest request;
  request.shape = ShapeOf(truth);
  request.x = truth.x + dx;
  request.y = truth.y + dy;
  request.sky = kTrailSky;
  request.noise = noise;
  return request;
}

// The errors of a fitted centre along the trail and across it (pixels).
struct AlongAcross {
  double along = 0, across = 0;
};
inline AlongAcross Split(double dx, double dy, double angle_rad) {
  const double ux = std::cos(angle_rad), uy = std::sin(angle_rad);
  return {ux * dx + uy * dy, -uy * dx + ux * dy};
}

}  // namespace qv::test

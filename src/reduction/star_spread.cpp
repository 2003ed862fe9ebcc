#include "reduction/star_spread.h"

#include <algorithm>
#include <cmath>

#include "reduction/gaussian_width.h"

namespace qv {

namespace {

// Bounds of the width (sigma, pixels): a star's light spreads over more than one pixel, and
// a window wider than this takes in more sky than star.
constexpr double kNarrowestSigma_px = 0.5;
constexpr double kWidestSigma_px = 8.0;
// The window reaches this many of its sigmas from the centroid.
constexpr double kWindowSigmas = 3.0;
// Rounds in which the window takes the width just measured; the width settles in a few.
constexpr int kWindowRounds = 6;
// The noise of whole counts (1 / sqrt 12): a frame without other noise still has it.
constexpr double kQuantisationNoise = 0.2887;

struct WindowSums {
  double light = 0.0;   // sum of w (pixel - sky)
  double moment = 0.0;  // sum of w (pixel - sky) r^2
  double weight2 = 0.0; // sum of w^2
};

// Sums over the pixels near (xc, yc) with the Gaussian weight w of sigma `window`.
WindowSums SumsInWindow(const PixelSource& frame, double xc, double yc, double window, double sky) {
  const int reach = static_cast<int>(std::ceil(kWindowSigmas * window));
  const int cx = static_cast<int>(std::lround(xc));
  const int cy = static_cast<int>(std::lround(yc));
  WindowSums sums;
  for (int y = std::max(1, cy - reach); y <= std::min(frame.rows(), cy + reach); ++y) {
    for (int x = std::max(1, cx - reach); x <= std::min(frame.cols(), cx + reach); ++x) {
      const double r2 = (x - xc) * (x - xc) + (y - yc) * (y - yc);
      const double w = std::exp(-r2 / (2.0 * window * window));
      // Signed: the noise below the sky cancels the noise above it.
      const double light = frame.GetPixel(x, y) - sky;
      sums.light += w * light;
      sums.moment += w * light * r2;
      sums.weight2 += w * w;
    }
  }
  return sums;
}

}  // namespace

StarSpread MeasureStarSpread(const PixelSource& frame, double xc, double yc, int halfWidth, int halfHeight, double sky,
                             double skyNoise) {
  StarSpread spread;
  skyNoise = std::max(skyNoise, kQuantisationNoise);
  // The box the observer chose holds the star: its size is the first guess of the width.
  double sigma = std::clamp(std::max(halfWidth, halfHeight) / kWindowSigmas, kNarrowestSigma_px, kWidestSigma_px);
  WindowSums sums;
  for (int round = 0; round < kWindowRounds; ++round) {
    sums = SumsInWindow(frame, xc, yc, sigma, sky);
    if (!(sums.light > 0.0)) return spread;
    // A Gaussian star of sigma s seen through a Gaussian window of sigma w has the second
    // moment m = s^2 w^2 / (s^2 + w^2) per axis; a moment reaching w^2 means a star wider
    // than the window, which then doubles.
    const double m = std::max(sums.moment, 0.0) / (2.0 * sums.light);
    const double w2 = sigma * sigma;
    const double next = m < w2 ? std::sqrt(m * w2 / (w2 - m)) : 2.0 * sigma;
    sigma = std::clamp(next, kNarrowestSigma_px, kWidestSigma_px);
  }
  sums = SumsInWindow(frame, xc, yc, sigma, sky);
  if (!(sums.light > 0.0)) return spread;
  spread.fwhm_px = kFwhmPerSigma * sigma;
  // With the window of the star's own width this is the S/N of its light weighted by its
  // profile: flux / (noise sqrt(4 pi) sigma) for a faint Gaussian star.
  spread.snr = sums.light / (skyNoise * std::sqrt(sums.weight2));
  return spread;
}

}  // namespace qv

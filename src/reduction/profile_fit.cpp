#include "reduction/profile_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "reduction/gaussian_width.h"
#include "reduction/normal_equations.h"

namespace qv {

namespace {


// The variance that a pixel's width adds to a star's profile (pixels^2).
constexpr double kPixelVariance = 1.0 / 12.0;

// The parameters in the order of the normal equations: centre x, centre y, flux, width, sky.
constexpr int kParameters = 5;
using Parameters = NormalVector<kParameters>;
using Normal = NormalMatrix<kParameters>;
enum { kX, kY, kFlux, kWidth, kSky };

// Levenberg-Marquardt damping: its start, the factor of a change, and the damping beyond
// which no step lowers the residuals any more (the fit sits in its minimum to rounding).
constexpr double kStartDamping = 1e-3;
constexpr double kDampingFactor = 10.0;
constexpr double kLargestDamping = 1e10;

double StandardNormal(double u) { return std::exp(-0.5 * u * u) / std::sqrt(2.0 * std::numbers::pi); }
double NormalIntegral(double u) { return 0.5 * std::erfc(-u / std::numbers::sqrt2); }

// The share of a unit Gaussian's light (centre c, width s) that falls on the pixels of one
// axis, and its derivatives by c and by s.
struct AxisProfile {
  std::vector<double> share, byCentre, byWidth;
};

AxisProfile ProfileAlong(int first, int count, double c, double s) {
  AxisProfile p;
  p.share.resize(count);
  p.byCentre.resize(count);
  p.byWidth.resize(count);
  for (int k = 0; k < count; ++k) {
    const double upper = (first + k + 0.5 - c) / s;
    const double lower = (first + k - 0.5 - c) / s;
    p.share[k] = NormalIntegral(upper) - NormalIntegral(lower);
    p.byCentre[k] = (StandardNormal(lower) - StandardNormal(upper)) / s;
    p.byWidth[k] = (lower * StandardNormal(lower) - upper * StandardNormal(upper)) / s;
  }
  return p;
}

// The pixels of the box that lie on the frame.
struct Window {
  int x0 = 0, y0 = 0, cols = 0, rows = 0;
  std::vector<double> values;
  double At(int i, int j) const { return values[static_cast<std::size_t>(j) * cols + i]; }
};

Window WindowOf(const PixelSource& image, int X, int Y, int dX, int dY) {
  Window w;
  w.x0 = std::max(1, X - dX);
  w.y0 = std::max(1, Y - dY);
  w.cols = std::min(image.cols(), X + dX) - w.x0 + 1;
  w.rows = std::min(image.rows(), Y + dY) - w.y0 + 1;
  if (w.cols <= 0 || w.rows <= 0) return Window{};
  w.values.reserve(static_cast<std::size_t>(w.cols) * w.rows);
  for (int j = 0; j < w.rows; ++j)
    for (int i = 0; i < w.cols; ++i) w.values.push_back(image.GetPixel(w.x0 + i, w.y0 + j));
  return w;
}

// The sum of the squared residuals of the model p; with `normal` and `gradient` given, also
// the normal equations J'J and J'r of the linearised model.
double Residuals(const Window& w, const Parameters& p, Normal* normal, Parameters* gradient) {
  const AxisProfile across = ProfileAlong(w.x0, w.cols, p[kX], p[kWidth]);
  const AxisProfile down = ProfileAlong(w.y0, w.rows, p[kY], p[kWidth]);
  if (normal != nullptr) *normal = Normal{};
  if (gradient != nullptr) *gradient = Parameters{};
  double sum = 0.0;
  for (int j = 0; j < w.rows; ++j) {
    for (int i = 0; i < w.cols; ++i) {
      const double light = across.share[i] * down.share[j];
      const double r = w.At(i, j) - (p[kSky] + p[kFlux] * light);
      sum += r * r;
      if (normal == nullptr) continue;
      const Parameters d = {p[kFlux] * across.byCentre[i] * down.share[j],
                            p[kFlux] * across.share[i] * down.byCentre[j], light,
                            p[kFlux] * (across.byWidth[i] * down.share[j] + across.share[i] * down.byWidth[j]),
                            1.0};
      for (int a = 0; a < kParameters; ++a) {
        (*gradient)[a] += d[a] * r;
        for (int b = 0; b < kParameters; ++b) (*normal)[a][b] += d[a] * d[b];
      }
    }
  }
  return sum;
}

// First values: the flux is the light above the sky in the box, the width that of a
// Gaussian of that flux and the box's brightest pixel (peak = flux / (2 pi sigma^2)).
bool StartValues(const Window& w, double startX, double startY, double startSky, int dX, int dY, Parameters& p) {
  double flux = 0.0;
  double peak = 0.0;
  for (double v : w.values) {
    flux += v - startSky;
    peak = std::max(peak, v - startSky);
  }
  if (!(flux > 0.0) || !(peak > 0.0)) return false;
  const double width = std::clamp(std::sqrt(flux / (2.0 * std::numbers::pi * peak)), 0.5, 1.0 * std::max(dX, dY));
  p = {startX, startY, flux, width, startSky};
  return true;
}

}  // namespace

bool FitStarProfile(const PixelSource& image, int X, int Y, int dX, int dY, double startX, double startY,
                    double startSky, ProfileFit& fit) {
  const Window w = WindowOf(image, X, Y, dX, dY);
  const int n = w.cols * w.rows;
  if (n < 2 * kParameters) return false;
  Parameters p{};
  if (!StartValues(w, startX, startY, startSky, dX, dY, p)) return false;

  double damping = kStartDamping;
  Normal normal{};
  Parameters gradient{};
  double rss = Residuals(w, p, &normal, &gradient);
  bool settled = false;
  for (int step = 0; step < kMaxProfileSteps && !settled; ++step) {
    if (!std::isfinite(rss)) return false;
    Normal damped = normal;
    for (int a = 0; a < kParameters; ++a) damped[a][a] *= 1.0 + damping;
    Parameters change = gradient;
    if (!SolveAndInvert(damped, change)) return false;
    Parameters trial = p;
    for (int a = 0; a < kParameters; ++a) trial[a] += change[a];
    const double trialRss = trial[kWidth] > 0.0 ? Residuals(w, trial, nullptr, nullptr) : rss * 2.0 + 1.0;
    if (std::isfinite(trialRss) && trialRss <= rss) {
      p = trial;
      rss = Residuals(w, p, &normal, &gradient);
      damping = std::max(damping / kDampingFactor, 1e-12);
      settled = std::fabs(change[kX]) < kProfileTolerance_px && std::fabs(change[kY]) < kProfileTolerance_px;
    } else {
      damping *= kDampingFactor;
      // No step lowers the residuals: the fit sits in its minimum to rounding.
      settled = damping > kLargestDamping;
    }
  }
  if (!settled) return false;

  const bool onStar = p[kFlux] > 0.0 && p[kWidth] >= kNarrowestProfile &&
                      p[kWidth] <= 2.0 * std::max(dX, dY) + 1.0 && std::fabs(p[kX] - X) <= dX + 0.5 &&
                      std::fabs(p[kY] - Y) <= dY + 0.5;
  if (!onStar) return false;

  // The covariance of the parameters: the inverse of J'J times the residual variance.
  Parameters unused = gradient;
  if (!SolveAndInvert(normal, unused)) return false;
  const double variance = rss / (n - kParameters);
  fit.x = p[kX];
  fit.y = p[kY];
  fit.flux = p[kFlux];
  fit.sigma = p[kWidth];
  fit.sky = p[kSky];
  fit.error_px = std::sqrt(std::max(0.0, 0.5 * (normal[kX][kX] + normal[kY][kY]) * variance));
  return true;
}

double ProfileCentreError_px(double fwhm, double snr) {
  if (!(fwhm > 0.0) || !(snr > 0.0)) return 0.0;
  // The star as the pixels record it is wider: its light spread over a pixel adds 1/12 of
  // a pixel squared to its variance.
  const double sigma = fwhm / kFwhmPerSigma;
  return std::numbers::sqrt2 * std::sqrt(sigma * sigma + kPixelVariance) / snr;
}

}  // namespace qv

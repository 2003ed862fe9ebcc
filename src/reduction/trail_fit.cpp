#include "reduction/trail_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "reduction/normal_equations.h"

namespace qv {

namespace {

// The parameters in the order of the normal equations; the last two only where the shape is
// refined.
enum { kX, kY, kFlux, kSky, kLength, kAngle, kAllParameters };
constexpr int kFixedShapeParameters = kLength;
using Parameters = NormalVector<kAllParameters>;
using Normal = NormalMatrix<kAllParameters>;

// The box that follows the trail: every pixel whose centre lies within the image's reach
// of the segment, and this much more, so that the sky around the trail is fitted with it.
constexpr double kSkyMargin_px = 2.0;
// Levenberg-Marquardt damping: its start, its least, and the damping beyond
// which no step lowers the residuals (the fit sits in its minimum to rounding).
constexpr double kStartDamping = 1e-3;
constexpr double kSmallestDamping = 1e-12;
constexpr double kLargestDamping = 1e10;
// A pixel whose residual stands this many sigma off, and above this share of the trail's
// light on the pixel plus the second share of its brightest pixel's light, holds something
// else (a cosmic ray, a hot pixel): the light terms keep the core and the wings of a bright
// trail, whose profile the Gaussian never meets to the photon noise.
constexpr double kRejectSigmas = 5.0;
constexpr double kRejectShareOfLight = 0.5;
constexpr double kRejectShareOfPeak = 0.05;
constexpr int kMostRejectionRounds = 3;
// The longest step of the centre in one iteration (pixels).
constexpr double kLongestStep_px = 1.0;
// The fit is done again about its own centre when that lies farther from the box's than the
// sky margin (pixels): within it the box still holds the whole trail.
constexpr double kBoxShift_px = kSkyMargin_px;
// The shape is refined only on a trail longer than this many star widths (sigma): on a
// shorter one the direction is not determined.
constexpr double kRefinableSigmas = 2.0;
// Less than this share of the trail's light on the pixels used: hidden by other stars.
constexpr double kLeastLightShare = 0.5;

struct FitPixels {
  PixelList list;
  std::vector<double> value;
  std::vector<char> use;
  int maskedByStars = 0, saturated = 0, rejected = 0;
};

// The pixels of the frame within the trail's reach (and the sky margin) of its segment.
PixelList TrailBox(const TrailShape& shape, double cx, double cy, int cols, int rows) {
  const double reach = TrailReach(shape) + kSkyMargin_px;
  const double dx = shape.length_px * std::cos(shape.angle_rad), dy = shape.length_px * std::sin(shape.angle_rad);
  const double ax = cx - 0.5 * dx, ay = cy - 0.5 * dy;
  const int x0 = std::max(1, static_cast<int>(std::floor(std::min(ax, ax + dx) - reach)));
  const int x1 = std::min(cols, static_cast<int>(std::ceil(std::max(ax, ax + dx) + reach)));
  const int y0 = std::max(1, static_cast<int>(std::floor(std::min(ay, ay + dy) - reach)));
  const int y1 = std::min(rows, static_cast<int>(std::ceil(std::max(ay, ay + dy) + reach)));
  PixelList box;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (DistanceToSegment(x, y, ax, ay, dx, dy) <= reach) {
        box.x.push_back(x);
        box.y.push_back(y);
      }
  return box;
}

FitPixels ReadBox(const PixelSource& frame, const TrailFitRequest& request, const TrailShape& shape, double cx,
                  double cy) {
  FitPixels out;
  out.list = TrailBox(shape, cx, cy, frame.cols(), frame.rows());
  for (std::size_t k = 0; k < out.list.size(); ++k) {
    const double v = frame.GetPixel(out.list.x[k], out.list.y[k]);
    out.value.push_back(v);
    bool use = true;
    if (v >= request.saturation) {
      ++out.saturated;
      use = false;
    } else {
      for (const TrailMaskDisc& disc : request.masks)
        if (std::hypot(out.list.x[k] - disc.x, out.list.y[k] - disc.y) <= disc.radius) {
          ++out.maskedByStars;
          use = false;
          break;
        }
    }
    out.use.push_back(use);
  }
  return out;
}

TrailShape ShapeOf(const TrailShape& base, const Parameters& p) {
  TrailShape shape = base;
  shape.length_px = p[kLength];
  shape.angle_rad = p[kAngle];
  return shape;
}

// The variance of a pixel: the sky's noise and the object's own photons.
double PixelVariance(double noise, double gain, double light) {
  return noise * noise + (gain > 0.0 ? std::max(light, 0.0) / gain : 0.0);
}

// The weighted sum of squared residuals of the model p over the pixels in use, the weights
// from `variance`; with `normal` and `gradient`, also J'WJ and J'Wr of the first `used`
// parameters.
double Chi2(const FitPixels& box, const TrailShape& base, const Parameters& p, const std::vector<double>& variance,
            int used, Normal* normal, Parameters* gradient) {
  TrailImage image;
  const TrailDerivatives wanted = normal == nullptr       ? TrailDerivatives::kNone
                                  : used > kFixedShapeParameters ? TrailDerivatives::kAll
                                                                 : TrailDerivatives::kCentre;
  DrawTrail(ShapeOf(base, p), p[kX], p[kY], box.list, wanted, image);
  if (normal != nullptr) {
    *normal = Normal{};
    *gradient = Parameters{};
  }
  double sum = 0.0;
  for (std::size_t k = 0; k < box.list.size(); ++k) {
    if (!box.use[k]) continue;
    const double r = box.value[k] - p[kSky] - p[kFlux] * image.share[k];
    const double w = 1.0 / variance[k];
    sum += r * r * w;
    if (normal == nullptr) continue;
    Parameters d = {p[kFlux] * image.by[kTrailX][k], p[kFlux] * image.by[kTrailY][k], image.share[k], 1.0, 0.0, 0.0};
    if (used > kFixedShapeParameters) {
      d[kLength] = p[kFlux] * image.by[kTrailLength][k];
      d[kAngle] = p[kFlux] * image.by[kTrailAngle][k];
    }
    for (int a = 0; a < used; ++a) {
      (*gradient)[a] += w * d[a] * r;
      for (int b = 0; b < used; ++b) (*normal)[a][b] += w * d[a] * d[b];
    }
  }
  return sum;
}

std::vector<double> Variances(const FitPixels& box, const TrailShape& base, const Parameters& p, double noise,
                              double gain) {
  if (!(gain > 0.0)) return std::vector<double>(box.list.size(), PixelVariance(noise, gain, 0.0));
  TrailImage image;
  DrawTrail(ShapeOf(base, p), p[kX], p[kY], box.list, TrailDerivatives::kNone, image);
  std::vector<double> variance(box.list.size());
  for (std::size_t k = 0; k < variance.size(); ++k) variance[k] = PixelVariance(noise, gain, p[kFlux] * image.share[k]);
  return variance;
}

// Flux and sky of the model at the start's centre and shape, by linear least squares.
bool StartLight(const FitPixels& box, const TrailShape& base, Parameters& p) {
  TrailImage image;
  DrawTrail(ShapeOf(base, p), p[kX], p[kY], box.list, TrailDerivatives::kNone, image);
  double n = 0, s = 0, ss = 0, v = 0, sv = 0;
  for (std::size_t k = 0; k < box.list.size(); ++k) {
    if (!box.use[k]) continue;
    n += 1;
    s += image.share[k];
    ss += image.share[k] * image.share[k];
    v += box.value[k];
    sv += image.share[k] * box.value[k];
  }
  const double det = n * ss - s * s;
  if (!(det > 0.0)) return false;
  p[kFlux] = (n * sv - s * v) / det;
  p[kSky] = (v - p[kFlux] * s) / n;
  return p[kFlux] > 0.0;
}

// Levenberg-Marquardt from p to the minimum; false when it does not settle or meets a NaN.
// The damping follows how well the linearised model foretold each step's gain (Nielsen's
// rule): along a long trail the residuals change little while the centre slides, and
// undamped Gauss-Newton steps overshoot there and zig-zag for ever.
bool Settle(const FitPixels& box, const TrailShape& base, int used, double noise, double gain, Parameters& p) {
  std::vector<double> variance = Variances(box, base, p, noise, gain);
  Normal normal{};
  Parameters gradient{};
  double chi2 = Chi2(box, base, p, variance, used, &normal, &gradient);
  double damping = kStartDamping;
  double raise = 2.0;
  for (int step = 0; step < kMaxTrailSteps; ++step) {
    if (!std::isfinite(chi2)) return false;
    Normal damped = normal;
    for (int a = 0; a < used; ++a) damped[a][a] *= 1.0 + damping;
    Parameters change = gradient;
    if (!SolveAndInvert(damped, change, used)) return false;
    // A step of the centre longer than a pixel is cut to one: where the light is faint the
    // linearised model can send it far off the trail.
    const double move = std::hypot(change[kX], change[kY]);
    const double shrink = move > kLongestStep_px ? kLongestStep_px / move : 1.0;
    Parameters trial = p;
    for (int a = 0; a < used; ++a) {
      change[a] *= shrink;
      trial[a] += change[a];
    }
    // The gain the linearised model foretells: 2 h'g - h'Nh.
    double foretold = 0.0;
    for (int a = 0; a < used; ++a) {
      double nh = 0.0;
      for (int b = 0; b < used; ++b) nh += normal[a][b] * change[b];
      foretold += change[a] * (2.0 * gradient[a] - nh);
    }
    // The trial's normal equations come with its residuals: a step taken needs no second
    // drawing of the model.
    Normal trialNormal{};
    Parameters trialGradient{};
    const double trialChi2 = Chi2(box, base, trial, variance, used, &trialNormal, &trialGradient);
    if (std::isfinite(trialChi2) && trialChi2 <= chi2) {
      const double ratio = foretold > 0.0 ? (chi2 - trialChi2) / foretold : 0.0;
      p = trial;
      chi2 = trialChi2;
      normal = trialNormal;
      gradient = trialGradient;
      // With the object's own photon noise the weights follow the model.
      if (gain > 0.0) {
        variance = Variances(box, base, p, noise, gain);
        chi2 = Chi2(box, base, p, variance, used, &normal, &gradient);
      }
      damping *= std::max(1.0 / 3.0, 1.0 - std::pow(2.0 * ratio - 1.0, 3));
      damping = std::max(damping, kSmallestDamping);
      raise = 2.0;
      if (std::fabs(change[kX]) < kTrailTolerance_px && std::fabs(change[kY]) < kTrailTolerance_px) return true;
    } else {
      damping *= raise;
      raise *= 2.0;
      if (damping > kLargestDamping) return true;
    }
  }
  return false;
}

// Leaves out the pixels whose residuals stand far off the settled model; their number.
int RejectOutliers(FitPixels& box, const TrailShape& base, const Parameters& p, double noise, double gain) {
  TrailImage image;
  DrawTrail(ShapeOf(base, p), p[kX], p[kY], box.list, TrailDerivatives::kNone, image);
  const double peak = p[kFlux] * *std::max_element(image.share.begin(), image.share.end());
  int rejected = 0;
  for (std::size_t k = 0; k < box.list.size(); ++k) {
    if (!box.use[k]) continue;
    const double light = p[kFlux] * image.share[k];
    const double r = box.value[k] - p[kSky] - light;
    if (std::fabs(r) > kRejectSigmas * std::sqrt(PixelVariance(noise, gain, light)) &&
        std::fabs(r) > kRejectShareOfLight * light + kRejectShareOfPeak * peak) {
      box.use[k] = 0;
      ++rejected;
    }
  }
  box.rejected += rejected;
  return rejected;
}

// The share of the model's light in the box that falls on the pixels in use.
double UsedLightShare(const FitPixels& box, const TrailShape& shape, double x, double y) {
  TrailImage image;
  DrawTrail(shape, x, y, box.list, TrailDerivatives::kNone, image);
  double all = 0.0, used = 0.0;
  for (std::size_t k = 0; k < box.list.size(); ++k) {
    all += image.share[k];
    if (box.use[k]) used += image.share[k];
  }
  return all > 0.0 ? used / all : 0.0;
}

void TakeCovariance(const Normal& inverse, double scale, TrailFitResult& out) {
  out.varX = inverse[kX][kX] * scale;
  out.varY = inverse[kY][kY] * scale;
  out.covXY = inverse[kX][kY] * scale;
  out.fluxError = std::sqrt(std::max(0.0, inverse[kFlux][kFlux] * scale));
  const double ux = std::cos(out.shape.angle_rad), uy = std::sin(out.shape.angle_rad);
  out.alongError_px = std::sqrt(std::max(0.0, ux * ux * out.varX + 2 * ux * uy * out.covXY + uy * uy * out.varY));
  out.acrossError_px = std::sqrt(std::max(0.0, uy * uy * out.varX - 2 * ux * uy * out.covXY + ux * ux * out.varY));
}

TrailFitResult Failed(std::string why) {
  TrailFitResult out;
  out.failure = std::move(why);
  return out;
}

}  // namespace

TrailFitResult FitTrail(const PixelSource& frame, const TrailFitRequest& request) {
  if (!(request.noise > 0.0)) return Failed("The sky noise is not known.");
  const double startShare = TrailShareOnFrame(request.shape, request.x, request.y, frame.cols(), frame.rows());
  if (startShare < kLeastTrailShareOnFrame) return Failed("The trail lies mostly outside the frame.");

  const bool refine = request.refineShape &&
                      request.shape.length_px > kRefinableSigmas * std::max(request.shape.sigmaX, request.shape.sigmaY);
  const int used = refine ? kAllParameters : kFixedShapeParameters;
  Parameters p = {request.x, request.y, 0.0, request.sky, request.shape.length_px, request.shape.angle_rad};
  // A centre that leaves the trail's reach found no trail there.
  const double farthest = 0.5 * request.shape.length_px + TrailReach(request.shape);
  FitPixels box;
  double boxX = request.x, boxY = request.y;
  for (int placing = 0; placing < 2; ++placing) {
    box = ReadBox(frame, request, ShapeOf(request.shape, p), boxX, boxY);
    const int usable = static_cast<int>(std::count(box.use.begin(), box.use.end(), 1));
    if (usable < 2 * used) return Failed("Too few pixels of the trail lie on the frame.");
    if (!StartLight(box, request.shape, p)) return Failed("No light of the object was found above the sky.");
    bool settled = Settle(box, request.shape, used, request.noise, request.gain, p);
    for (int round = 0; settled && round < kMostRejectionRounds; ++round) {
      if (RejectOutliers(box, request.shape, p, request.noise, request.gain) == 0) break;
      settled = Settle(box, request.shape, used, request.noise, request.gain, p);
    }
    if (!settled) return Failed("The fit of the trail did not settle.");
    if (!(p[kFlux] > 0.0)) return Failed("No light of the object was found above the sky.");
    if (std::hypot(p[kX] - request.x, p[kY] - request.y) > farthest)
      return Failed("The fit left the object's predicted trail.");
    if (std::hypot(p[kX] - boxX, p[kY] - boxY) <= kBoxShift_px) break;
    boxX = p[kX];
    boxY = p[kY];
  }
  if (p[kLength] < 0.0) {
    p[kLength] = -p[kLength];
    p[kAngle] += std::numbers::pi;
  }
  TrailFitResult out;
  out.shape = ShapeOf(request.shape, p);
  out.shapeRefined = refine;
  out.shareOnFrame = TrailShareOnFrame(out.shape, p[kX], p[kY], frame.cols(), frame.rows());
  if (out.shareOnFrame < kLeastTrailShareOnFrame) return Failed("The trail lies mostly outside the frame.");
  if (UsedLightShare(box, out.shape, p[kX], p[kY]) < kLeastLightShare)
    return Failed("The trail is mostly hidden by stars or saturated pixels.");

  const std::vector<double> variance = Variances(box, request.shape, p, request.noise, request.gain);
  Normal normal{};
  Parameters gradient{};
  const double chi2 = Chi2(box, request.shape, p, variance, used, &normal, &gradient);
  if (!SolveAndInvert(normal, gradient, used)) return Failed("The fit of the trail did not settle.");
  out.pixels = static_cast<int>(std::count(box.use.begin(), box.use.end(), 1));
  out.chi2PerFreedom = chi2 / std::max(1, out.pixels - used);
  out.x = p[kX];
  out.y = p[kY];
  out.flux = p[kFlux];
  out.sky = p[kSky];
  TakeCovariance(normal, out.chi2PerFreedom, out);
  out.maskedByStars = box.maskedByStars;
  out.saturated = box.saturated;
  out.rejected = box.rejected;
  out.valid = true;
  return out;
}

bool TrailCentreBound(const TrailShape& shape, double x, double y, double flux, double noise, double gain, int cols,
                      int rows, CentreCovariance& bound) {
  FitPixels box;
  box.list = TrailBox(shape, x, y, cols, rows);
  box.value.assign(box.list.size(), 0.0);
  box.use.assign(box.list.size(), 1);
  const Parameters p = {x, y, flux, 0.0, shape.length_px, shape.angle_rad};
  Normal fisher{};
  Parameters gradient{};
  Chi2(box, shape, p, Variances(box, shape, p, noise, gain), kFixedShapeParameters, &fisher, &gradient);
  if (!SolveAndInvert(fisher, gradient, kFixedShapeParameters)) return false;
  bound = {fisher[kX][kX], fisher[kY][kY], fisher[kX][kY]};
  return true;
}

}  // namespace qv

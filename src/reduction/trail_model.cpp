#include "reduction/trail_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

// The sweep's points stand at most this many star widths (sigma) apart.
constexpr double kSampleSpacingSigmas = 0.7;
// The image's reach in star widths: exp(-4.3^2 / 2) < 1e-4.
constexpr double kReachSigmas = 4.3;

double StandardNormal(double u) { return std::exp(-0.5 * u * u) / std::sqrt(2.0 * std::numbers::pi); }
double NormalIntegral(double u) { return 0.5 * std::erfc(-u / std::numbers::sqrt2); }

// The share of a unit Gaussian (centre c, width s) on the pixels first..first+count-1 of one
// axis, and its derivative by the centre; only the pixels within the image's reach of c are
// computed, [lo, hi] (indices), the others are 0.
struct AxisShares {
  std::vector<double> share, byCentre;
  int lo = 0, hi = -1;
};

void ComputeAxisShares(int first, int count, double c, double s, AxisShares& axis) {
  axis.share.assign(count, 0.0);
  axis.byCentre.assign(count, 0.0);
  const double reach = kReachSigmas * s + 1.0;
  axis.lo = std::max(0, static_cast<int>(std::floor(c - reach)) - first);
  axis.hi = std::min(count - 1, static_cast<int>(std::ceil(c + reach)) - first);
  if (axis.lo > axis.hi) return;
  double upperPhi = NormalIntegral((first + axis.lo - 0.5 - c) / s);
  double upperPdf = StandardNormal((first + axis.lo - 0.5 - c) / s);
  for (int k = axis.lo; k <= axis.hi; ++k) {
    // Each pixel's upper edge is the next one's lower edge: one erfc and one exp a pixel.
    const double lowerPhi = upperPhi, lowerPdf = upperPdf;
    const double u = (first + k + 0.5 - c) / s;
    upperPhi = NormalIntegral(u);
    upperPdf = StandardNormal(u);
    axis.share[k] = upperPhi - lowerPhi;
    axis.byCentre[k] = (lowerPdf - upperPdf) / s;
  }
}

}  // namespace

double TrailReach(const TrailShape& shape) { return kReachSigmas * std::max(shape.sigmaX, shape.sigmaY) + 0.5; }

void DrawTrail(const TrailShape& shape, double cx, double cy, const PixelList& pixels, TrailDerivatives derivatives,
               TrailImage& image) {
  const std::size_t n = pixels.size();
  const bool centre = derivatives != TrailDerivatives::kNone, all = derivatives == TrailDerivatives::kAll;
  image.share.assign(n, 0.0);
  for (int d = 0; d < kTrailParameters; ++d) image.by[d].assign((d < kTrailLength ? centre : all) ? n : 0, 0.0);
  if (n == 0) return;
  const auto [xLow, xHigh] = std::minmax_element(pixels.x.begin(), pixels.x.end());
  const auto [yLow, yHigh] = std::minmax_element(pixels.y.begin(), pixels.y.end());
  const int x0 = *xLow, y0 = *yLow, w = *xHigh - x0 + 1, h = *yHigh - y0 + 1;

  const double length = std::max(shape.length_px, 0.0);
  const double narrowest = std::min(shape.sigmaX, shape.sigmaY);
  const int samples = length > 0.0 ? static_cast<int>(std::ceil(length / (kSampleSpacingSigmas * narrowest))) + 1 : 1;
  const double ux = std::cos(shape.angle_rad), uy = std::sin(shape.angle_rad);
  const double weight = 1.0 / samples;
  AxisShares ax, ay;
  for (int t = 0; t < samples; ++t) {
    // The sample's place along the segment, -1/2 .. +1/2 of its length.
    const double along = (t + 0.5) / samples - 0.5;
    ComputeAxisShares(x0, w, cx + along * length * ux, shape.sigmaX, ax);
    ComputeAxisShares(y0, h, cy + along * length * uy, shape.sigmaY, ay);
    const std::vector<double>&sx = ax.share, &dsx = ax.byCentre, &sy = ay.share, &dsy = ay.byCentre;
    for (std::size_t k = 0; k < n; ++k) {
      const int i = pixels.x[k] - x0, j = pixels.y[k] - y0;
      // Beyond the sample's reach its light is nothing.
      if (i < ax.lo || i > ax.hi || j < ay.lo || j > ay.hi) continue;
      image.share[k] += weight * sx[i] * sy[j];
      if (!centre) continue;
      const double gx = weight * dsx[i] * sy[j], gy = weight * sx[i] * dsy[j];
      image.by[kTrailX][k] += gx;
      image.by[kTrailY][k] += gy;
      if (!all) continue;
      image.by[kTrailLength][k] += along * (ux * gx + uy * gy);
      image.by[kTrailAngle][k] += along * length * (ux * gy - uy * gx);
    }
  }
}

double DistanceToSegment(double px, double py, double ax, double ay, double dx, double dy) {
  const double lengthSquared = dx * dx + dy * dy;
  const double t = lengthSquared > 0.0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / lengthSquared, 0.0, 1.0) : 0.0;
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

double TrailShareOnFrame(const TrailShape& shape, double cx, double cy, int cols, int rows) {
  const double lowX = 0.5, highX = cols + 0.5, lowY = 0.5, highY = rows + 0.5;
  const double length = std::max(shape.length_px, 0.0);
  const double dx = length * std::cos(shape.angle_rad), dy = length * std::sin(shape.angle_rad);
  const double ax = cx - 0.5 * dx, ay = cy - 0.5 * dy;
  // The part of the segment a + t d, t = 0..1, inside the frame (Liang and Barsky's clipping).
  double enter = 0.0, leave = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - lowX, highX - ax, ay - lowY, highY - ay};
  for (int e = 0; e < 4; ++e) {
    if (p[e] == 0.0) {
      if (q[e] < 0.0) return 0.0;
      continue;
    }
    const double r = q[e] / p[e];
    if (p[e] < 0.0) enter = std::max(enter, r);
    else leave = std::min(leave, r);
  }
  return std::max(0.0, leave - enter);
}

}  // namespace qv

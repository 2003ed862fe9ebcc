#include "reduction/aperture_photometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/median.h"

namespace qv {

namespace {

// The median absolute deviation of normally distributed values is this share of their
// standard deviation.
constexpr double kMadPerSigma = 0.6745;

}  // namespace

ApertureMeasure MeasureAperture(const PixelSource& frame, double x, double y, double radius, double ringInner,
                                double ringOuter) {
  ApertureMeasure result;
  const int x1 = std::max(1, static_cast<int>(std::floor(x - ringOuter)));
  const int x2 = std::min(frame.cols(), static_cast<int>(std::ceil(x + ringOuter)));
  const int y1 = std::max(1, static_cast<int>(std::floor(y - ringOuter)));
  const int y2 = std::min(frame.rows(), static_cast<int>(std::ceil(y + ringOuter)));
  std::vector<double> ring;
  double sum = 0;
  int skyPixels = 0;  // of the circle, taken at the sky's level
  for (int py = y1; py <= y2; ++py) {
    for (int px = x1; px <= x2; ++px) {
      const double r = std::hypot(px - x, py - y);
      if (r <= radius) {
        // A pixel without a measurement counts with the light of its mirror image about the
        // centre (a star's image is symmetric), or, where that has none either, as sky.
        const int mx = static_cast<int>(std::lround(2 * x - px)), my = static_cast<int>(std::lround(2 * y - py));
        if (frame.Usable(px, py)) sum += frame.GetPixel(px, py);
        else if (frame.Usable(mx, my)) sum += frame.GetPixel(mx, my);
        else ++skyPixels;
        ++result.pixels;
      } else if (r >= ringInner && r <= ringOuter && frame.Usable(px, py)) {
        ring.push_back(frame.GetPixel(px, py));
      }
    }
  }
  if (ring.empty() || result.pixels == 0) return result;
  result.sky = MedianOf(ring);
  for (double& value : ring) value = std::fabs(value - result.sky);
  result.skyNoise = MedianOf(ring) / kMadPerSigma;
  result.flux = sum + result.sky * skyPixels - result.sky * result.pixels;
  // A circle cut by the frame's edge misses part of the star.
  result.valid = x - radius >= 0.5 && y - radius >= 0.5 && x + radius <= frame.cols() + 0.5 &&
                 y + radius <= frame.rows() + 0.5;
  return result;
}

}  // namespace qv

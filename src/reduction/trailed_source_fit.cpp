/*
 * Measures a source's flux, and optionally its centre, by fitting a pixel-integrated Gaussian
 * smeared along a straight trail to a window of pixels over a fixed sky. Window must run before
 * Fill, because Fill draws over the x0, y0, w and h that Window sets. FitTrailedSource sets the
 * window once, at the first guess, and reads the sky-subtracted pixels. It then alternates a
 * linear flux solve with Gauss-Newton steps of flux and centre, whose derivatives come from images
 * drawn a little to each side.
 */
#include "reduction/trailed_source_fit.h"

#include <cmath>

namespace qv {

// The reach is 3 sigma beyond half the trail, plus a pixel: sigma 1.5 and a trail of (6, 8) give
// 4.5 + 5 + 1 = 10.5 pixels.
TrailedSourceImage::TrailedSourceImage(double sigma, double trailX, double trailY)
    : sigma_(sigma), trailX_(trailX), trailY_(trailY), reach_(3 * sigma + 0.5 * std::hypot(trailX, trailY) + 1) {}

void TrailedSourceImage::Fill(double cx, double cy, std::vector<double>& model) const {
  // A trail under 0.05 pixel is drawn as one star; a longer one is drawn as 16 equal-weight stars
  // at the middles of 16 equal parts, from -15/32 to +15/32 of the trail.
  const int kAlong = std::hypot(trailX_, trailY_) < 0.05 ? 1 : 16;
  model.assign(static_cast<std::size_t>(w) * h, 0.0);
  std::vector<double> sx(w), sy(h);
  const double scale = 1.0 / (std::sqrt(2.0) * sigma_);
  for (int t = 0; t < kAlong; ++t) {
    const double share = (t + 0.5) / kAlong - 0.5;
    const double px = cx + share * trailX_, py = cy + share * trailY_;
    for (int i = 0; i < w; ++i)
      sx[i] = 0.5 * (std::erf((x0 + i + 0.5 - px) * scale) - std::erf((x0 + i - 0.5 - px) * scale));
    for (int j = 0; j < h; ++j)
      sy[j] = 0.5 * (std::erf((y0 + j + 0.5 - py) * scale) - std::erf((y0 + j - 0.5 - py) * scale));
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) model[static_cast<std::size_t>(j) * w + i] += sx[i] * sy[j] / kAlong;
  }
}

// Example: reach 10.5 and cx 100.3 give x0 = floor(89.8) = 89 and w = ceil(110.8) - 89 + 1 = 23.
void TrailedSourceImage::Window(double cx, double cy) {
  x0 = static_cast<int>(std::floor(cx - reach_));
  y0 = static_cast<int>(std::floor(cy - reach_));
  w = static_cast<int>(std::ceil(cx + reach_)) - x0 + 1;
  h = static_cast<int>(std::ceil(cy + reach_)) - y0 + 1;
}

TrailedSourceFit FitTrailedSource(const PixelSource& pixels, double cx, double cy, double sigma, double trailX,
                                  double trailY, double sky, double noise, bool fitCentre) {
  TrailedSourceFit out;
  if (noise <= 0) return out;
  TrailedSourceImage image(sigma, trailX, trailY);
  image.Window(cx, cy);
  std::vector<double> data(static_cast<std::size_t>(image.w) * image.h), model, plusX, minusX, plusY, minusY;
  std::vector<char> on(data.size());
  for (int j = 0; j < image.h; ++j)
    for (int i = 0; i < image.w; ++i) {
      const int x = image.x0 + i, y = image.y0 + j;
      const std::size_t k = static_cast<std::size_t>(j) * image.w + i;
      on[k] = x >= 1 && y >= 1 && x <= pixels.cols() && y <= pixels.rows();
      data[k] = on[k] ? pixels.GetPixel(x, y) - sky : 0.0;
    }
  constexpr double kStep = 0.05, kMostMove = 0.5;
  double x = cx, y = cy, flux = 0, varX = 0, varY = 0, sumMM = 0;
  for (int pass = 0; pass < (fitCentre ? 12 : 1); ++pass) {
    image.Fill(x, y, model);
    double sumMD = 0;
    sumMM = 0;
    for (std::size_t k = 0; k < data.size(); ++k)
      if (on[k]) {
        sumMD += model[k] * data[k];
        sumMM += model[k] * model[k];
      }
    if (sumMM <= 0) return out;
    // For a fixed image the flux is linear, sum(model*data)/sum(model^2); a non-positive flux ends
    // the centre fit where it stands.
    flux = sumMD / sumMM;
    if (!fitCentre || flux <= 0) break;
    // Gauss-Newton on (flux, x, y), the derivatives by the image moved a little.
    image.Fill(x + kStep, y, plusX);
    image.Fill(x - kStep, y, minusX);
    image.Fill(x, y + kStep, plusY);
    image.Fill(x, y - kStep, minusY);
    double a[3][3] = {}, b[3] = {};
    for (std::size_t k = 0; k < data.size(); ++k) {
      if (!on[k]) continue;
      const double j[3] = {model[k], flux * (plusX[k] - minusX[k]) / (2 * kStep),
                           flux * (plusY[k] - minusY[k]) / (2 * kStep)};
      const double r = data[k] - flux * model[k];
      for (int u = 0; u < 3; ++u) {
        b[u] += j[u] * r;
        for (int v = 0; v < 3; ++v) a[u][v] += j[u] * j[v];
      }
    }
    // The inverse of the 3 x 3 normal matrix by cofactors.
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    if (!(std::fabs(det) > 0)) return out;
    double inv[3][3];
    for (int u = 0; u < 3; ++u)
      for (int v = 0; v < 3; ++v) {
        // The cyclic indices give each cofactor its sign without a (-1)^(u+v) factor, and swapping
        // u and v yields the adjugate.
        const int u1 = (v + 1) % 3, u2 = (v + 2) % 3, v1 = (u + 1) % 3, v2 = (u + 2) % 3;
        inv[u][v] = (a[u1][v1] * a[u2][v2] - a[u1][v2] * a[u2][v1]) / det;
      }
    double step[3] = {};
    for (int u = 0; u < 3; ++u)
      for (int v = 0; v < 3; ++v) step[u] += inv[u][v] * b[v];
    varX = inv[1][1] * noise * noise;
    varY = inv[2][2] * noise * noise;
    const double move = std::hypot(step[1], step[2]);
    // A step longer than 0.5 pixel is cut to 0.5 along its own direction: (0.9, 1.2), 1.5 long,
    // becomes (0.3, 0.4).
    const double shrink = move > kMostMove ? kMostMove / move : 1.0;
    x += step[1] * shrink;
    y += step[2] * shrink;
    // A centre that wanders off the window found no source there.
    if (std::hypot(x - cx, y - cy) > 3 * sigma + 1) return out;
    if (move < 1e-4) break;
  }
  out.flux = flux;
  // The flux error is the noise over the image's root sum of squares; error_px is the root of the
  // mean of the two axis variances.
  out.error = noise / std::sqrt(sumMM);
  out.x = x;
  out.y = y;
  out.error_px = std::sqrt(0.5 * (varX + varY));
  out.valid = true;
  return out;
}

}  // namespace qv

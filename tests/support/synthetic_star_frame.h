// A CCD frame rendered from its truth, for the tests of star detection and plate solving:
// a sky with a gradient, stars with a Gaussian or Moffat image at sub-pixel places, moving
// objects that leave trails, diffuse glows (a comet's coma), hot pixels and cosmic-ray hits,
// read and photon noise, and the clipping of a saturated pixel (and of a sky below zero). Every star is drawn only in a window around it, so frames of
// a few thousand pixels a side with thousands of stars render in a moment.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/pixel_source.h"

namespace qv::test {

enum class StarProfile { kGaussian, kMoffat };

// Pixel coordinates as PixelSource counts them: pixel centres at whole numbers, x = 1..cols
// from the left, y = 1..rows from the top.
struct SyntheticStar {
  double x = 0, y = 0;
  double flux = 0;  // counts over the whole image of the star
};

// An object moving from (x0, y0) to (x1, y1) during the exposure, its flux spread evenly
// along the way.
struct SyntheticTrail {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double flux = 0;
};

// A cosmic-ray hit: `counts` dropped along the straight path from (x0, y0) to (x1, y1)
// without passing through the optics (no star image around it); a single pixel when both
// ends are the same.
struct SyntheticCosmicRay {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double counts = 0;
};

// Diffuse light with a Gaussian profile of its own width: a comet's coma, a galaxy, a nebula.
struct SyntheticGlow {
  double x = 0, y = 0;
  double fwhm = 0;  // pixels
  double flux = 0;  // counts over the whole glow
};

struct SyntheticHotPixel {
  int x = 0, y = 0;
  double counts = 0;  // added to the pixel before the noise
};

struct SyntheticFrameRecipe {
  int cols = 256, rows = 256;
  double skyLevel = 1000.0;               // counts at the frame centre
  double gradientX = 0.0, gradientY = 0.0;  // sky change per pixel to the right and down
  double readNoise = 0.0;                 // counts
  double gain = 0.0;                      // electrons per count; 0: no photon noise
  double fwhm = 3.0;                      // width of a star image (pixels)
  StarProfile profile = StarProfile::kGaussian;
  double moffatBeta = 3.0;
  double saturation = 65535.0;            // pixels are clipped here (counts)
  std::vector<SyntheticStar> stars;
  std::vector<SyntheticTrail> trails;
  std::vector<SyntheticGlow> glows;
  std::vector<SyntheticCosmicRay> cosmicRays;
  std::vector<SyntheticHotPixel> hotPixels;
  unsigned seed = 1;
};

inline constexpr double kFwhmPerSigma = 2.3548200450309493;  // 2 sqrt(2 ln 2)

// Noise of one sky pixel of the recipe (counts), read and photon noise together.
inline double SkyPixelNoise(const SyntheticFrameRecipe& recipe) {
  const double photon = recipe.gain > 0.0 ? recipe.skyLevel / recipe.gain : 0.0;
  return std::sqrt(recipe.readNoise * recipe.readNoise + photon);
}

// The signal-to-noise ratio of a faint Gaussian star measured with its own profile as weight
// against a sky of the given pixel noise: flux / (noise sqrt(4 pi) sigma). This is the
// ratio a detector can reach at best, and the one the detection reports.
inline double OptimalSnr(double flux, double fwhm, double pixelNoise) {
  const double sigma = fwhm / kFwhmPerSigma;
  return flux / (pixelNoise * std::sqrt(4.0 * M_PI) * sigma);
}

inline double FluxForSnr(double snr, double fwhm, double pixelNoise) {
  return snr * pixelNoise * std::sqrt(4.0 * M_PI) * fwhm / kFwhmPerSigma;
}

// Normal deviates for the noise of a whole frame, fast also in a build without optimisation:
// the sum of two entries, drawn at random, of a table of 65536 standard normal values, over
// sqrt 2. That is normal far out into the tails (beyond 5 sigma) and costs two lookups a
// pixel where the library's generator costs a logarithm and several calls.
class FrameNoise {
 public:
  explicit FrameNoise(unsigned seed) : state_(0x9E3779B97F4A7C15ULL * (seed + 1ULL)) {}

  double operator()() {
    // xorshift64*: plenty for noise, and one multiplication a draw.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t bits = state_ * 2685821657736338717ULL;
    const std::vector<double>& table = Table();
    return (table[(bits >> 32) & 0xFFFF] + table[bits >> 48]) * 0.70710678118654752;
  }

 private:
  static const std::vector<double>& Table() {
    static const std::vector<double> table = [] {
      std::mt19937 random(20260101);
      std::normal_distribution<double> normal(0.0, 1.0);
      std::vector<double> values(65536);
      for (double& v : values) v = normal(random);
      return values;
    }();
    return table;
  }

  std::uint64_t state_;
};

class SyntheticStarFrame : public PixelSource {
 public:
  explicit SyntheticStarFrame(const SyntheticFrameRecipe& recipe)
      : cols_(recipe.cols),
        rows_(recipe.rows),
        pixels_(static_cast<std::size_t>(recipe.cols) * recipe.rows) {
    std::vector<float> light(pixels_.size(), 0.0F);
    for (const SyntheticStar& star : recipe.stars) AddStar(recipe, star.x, star.y, star.flux, light);
    for (const SyntheticTrail& trail : recipe.trails) AddTrail(recipe, trail, light);
    for (const SyntheticGlow& glow : recipe.glows) AddGaussian(glow.fwhm / kFwhmPerSigma, glow.x, glow.y, glow.flux, light);
    for (const SyntheticCosmicRay& ray : recipe.cosmicRays) AddCosmicRay(ray, light);
    for (const SyntheticHotPixel& hot : recipe.hotPixels) {
      if (Inside(hot.x, hot.y)) light[Index(hot.x, hot.y)] += static_cast<float>(hot.counts);
    }
    Expose(recipe, light);
  }

  int cols() const override { return cols_; }
  int rows() const override { return rows_; }
  std::uint16_t GetPixel(int x, int y) const override {
    return Inside(x, y) ? pixels_[Index(x, y)] : 0;
  }

  void Set(int x, int y, std::uint16_t value) { pixels_[Index(x, y)] = value; }
  // Rows one after another from the top, for readers of a whole frame (benchmarks).
  const std::vector<std::uint16_t>& pixels() const { return pixels_; }

 private:
  bool Inside(int x, int y) const { return x >= 1 && x <= cols_ && y >= 1 && y <= rows_; }
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y - 1) * cols_ + (x - 1);
  }

  void AddStar(const SyntheticFrameRecipe& recipe, double cx, double cy, double flux,
               std::vector<float>& light) const {
    if (recipe.profile == StarProfile::kGaussian) {
      AddGaussian(recipe.fwhm / kFwhmPerSigma, cx, cy, flux, light);
    } else {
      AddMoffat(recipe.fwhm, recipe.moffatBeta, cx, cy, flux, light);
    }
  }

  // A Gaussian integrated exactly over each pixel: the share of a pixel is the product of
  // two differences of error functions, so sub-pixel places are exact.
  void AddGaussian(double sigma, double cx, double cy, double flux, std::vector<float>& light) const {
    const double peak = flux / (2.0 * M_PI * sigma * sigma);
    const double reach = sigma * std::sqrt(2.0 * std::log(std::max(peak / 0.01, 20.0)));
    const int x0 = std::max(1, static_cast<int>(std::floor(cx - reach)));
    const int x1 = std::min(cols_, static_cast<int>(std::ceil(cx + reach)));
    const int y0 = std::max(1, static_cast<int>(std::floor(cy - reach)));
    const int y1 = std::min(rows_, static_cast<int>(std::ceil(cy + reach)));
    if (x0 > x1 || y0 > y1) return;
    const auto shares = [sigma](double centre, int first, int last) {
      std::vector<double> share;
      const double scale = 1.0 / (std::sqrt(2.0) * sigma);
      for (int i = first; i <= last; ++i) {
        share.push_back(0.5 * (std::erf((i + 0.5 - centre) * scale) - std::erf((i - 0.5 - centre) * scale)));
      }
      return share;
    };
    const std::vector<double> sx = shares(cx, x0, x1);
    const std::vector<double> sy = shares(cy, y0, y1);
    for (int y = y0; y <= y1; ++y) {
      float* row = &light[Index(x0, y)];
      const double rowFlux = flux * sy[y - y0];
      for (int x = x0; x <= x1; ++x) row[x - x0] += static_cast<float>(rowFlux * sx[x - x0]);
    }
  }

  // A Moffat profile (beta > 1) sampled on a 5 x 5 grid inside each pixel, which holds the
  // place of the light to well under a hundredth of a pixel for widths from 1.5 pixels up.
  void AddMoffat(double fwhm, double beta, double cx, double cy, double flux,
                 std::vector<float>& light) const {
    const double alpha = fwhm / (2.0 * std::sqrt(std::pow(2.0, 1.0 / beta) - 1.0));
    const double norm = flux * (beta - 1.0) / (M_PI * alpha * alpha);
    // Out to where a pixel gets a hundredth of a count, at most 30 widths.
    const double reach = std::min(
        30.0 * fwhm, alpha * std::sqrt(std::pow(std::max(norm / 0.01, 1.0), 1.0 / beta) - 1.0) + 1.0);
    const int x0 = std::max(1, static_cast<int>(std::floor(cx - reach)));
    const int x1 = std::min(cols_, static_cast<int>(std::ceil(cx + reach)));
    const int y0 = std::max(1, static_cast<int>(std::floor(cy - reach)));
    const int y1 = std::min(rows_, static_cast<int>(std::ceil(cy + reach)));
    constexpr int kSub = 5;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        double sum = 0.0;
        for (int j = 0; j < kSub; ++j) {
          const double dy = y - 0.5 + (j + 0.5) / kSub - cy;
          for (int i = 0; i < kSub; ++i) {
            const double dx = x - 0.5 + (i + 0.5) / kSub - cx;
            sum += std::pow(1.0 + (dx * dx + dy * dy) / (alpha * alpha), -beta);
          }
        }
        light[Index(x, y)] += static_cast<float>(norm * sum / (kSub * kSub));
      }
    }
  }

  // The moving object as a row of star images at most a fifth of a width apart.
  void AddTrail(const SyntheticFrameRecipe& recipe, const SyntheticTrail& trail,
                std::vector<float>& light) const {
    const double length = std::hypot(trail.x1 - trail.x0, trail.y1 - trail.y0);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (0.2 * recipe.fwhm))));
    for (int s = 0; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps;
      AddStar(recipe, trail.x0 + t * (trail.x1 - trail.x0), trail.y0 + t * (trail.y1 - trail.y0),
              trail.flux / (steps + 1), light);
    }
  }

  void AddCosmicRay(const SyntheticCosmicRay& ray, std::vector<float>& light) const {
    const double length = std::hypot(ray.x1 - ray.x0, ray.y1 - ray.y0);
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 4.0)));
    for (int s = 0; s < steps; ++s) {
      const double t = steps == 1 ? 0.0 : static_cast<double>(s) / (steps - 1);
      const int x = static_cast<int>(std::lround(ray.x0 + t * (ray.x1 - ray.x0)));
      const int y = static_cast<int>(std::lround(ray.y0 + t * (ray.y1 - ray.y0)));
      if (Inside(x, y)) light[Index(x, y)] += static_cast<float>(ray.counts / steps);
    }
  }

  // Sky, noise, rounding to whole counts and clipping at saturation.
  void Expose(const SyntheticFrameRecipe& recipe, const std::vector<float>& light) {
    FrameNoise normal(recipe.seed);
    const bool noisy = recipe.readNoise > 0.0 || recipe.gain > 0.0;
    const double clip = std::min(recipe.saturation, 65535.0);
    for (int y = 1; y <= rows_; ++y) {
      const double sky = recipe.skyLevel + recipe.gradientY * (y - 0.5 * (rows_ + 1));
      for (int x = 1; x <= cols_; ++x) {
        const std::size_t i = Index(x, y);
        double value = sky + recipe.gradientX * (x - 0.5 * (cols_ + 1)) + light[i];
        if (noisy) {
          const double photon = recipe.gain > 0.0 ? std::max(value, 0.0) / recipe.gain : 0.0;
          value += normal() * std::sqrt(recipe.readNoise * recipe.readNoise + photon);
        }
        pixels_[i] = static_cast<std::uint16_t>(std::clamp(std::round(value), 0.0, clip));
      }
    }
  }

  int cols_;
  int rows_;
  std::vector<std::uint16_t> pixels_;
};

}  // namespace qv::test

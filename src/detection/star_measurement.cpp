#include "detection/star_measurement.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The window reaches this many sigma; iterations stop when the centroid moves less than the
// tolerance (pixels) or after the cap (a window on noise may wander without settling).
constexpr double kWindowReach = 3.0;
constexpr double kCentroidTolerance = 1e-5;
constexpr int kMaxWindowIterations = 40;
// Largest step of one iteration (pixels), so a window on a faint star cannot jump off it.
constexpr double kMaxStep = 1.0;
// Rounds of measuring all stars of a footprint with the others' light taken away.
constexpr int kNeighbourRounds = 5;
// The variance a pixel adds to the second moments of the light it integrates (pixels^2).
constexpr double kPixelVariance = 1.0 / 12.0;

// The sky-subtracted pixels of a rectangle of the frame.
class Patch {
 public:
  Patch(const StarMeasuring& how, int x0, int y0, int x1, int y1)
      : x0_(std::max(0, x0)), y0_(std::max(0, y0)), x1_(std::min(how.cols - 1, x1)),
        y1_(std::min(how.rows - 1, y1)), width_(x1_ - x0_ + 1) {
    values_.resize(static_cast<std::size_t>(width_) * (y1_ - y0_ + 1));
    saturated_.resize(values_.size());
    usable_.assign(values_.size(), true);
    std::vector<double> level(width_);
    for (int y = y0_; y <= y1_; ++y) {
      const std::uint16_t* row = how.pixels + static_cast<std::size_t>(y) * how.cols;
      how.background.LevelsAlongRow(y, x0_, x1_, level.data());
      for (int x = x0_; x <= x1_; ++x) {
        values_[Index(x, y)] = row[x] - level[x - x0_];
        saturated_[Index(x, y)] = row[x] >= how.saturation;
        if (how.unusable != nullptr) usable_[Index(x, y)] = how.unusable[static_cast<std::size_t>(y) * how.cols + x] == 0;
      }
    }
  }
  int x0() const { return x0_; }
  int y0() const { return y0_; }
  int x1() const { return x1_; }
  int y1() const { return y1_; }
  double Value(int x, int y) const { return values_[Index(x, y)]; }
  bool Saturated(int x, int y) const { return saturated_[Index(x, y)]; }
  // Whether pixel (x, y) holds a measurement; one beyond the patch is taken as holding one.
  bool Usable(int x, int y) const {
    return x < x0_ || x > x1_ || y < y0_ || y > y1_ || usable_[Index(x, y)];
  }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y - y0_) * width_ + (x - x0_); }
  int x0_, y0_, x1_, y1_, width_;
  std::vector<double> values_;
  std::vector<bool> saturated_;
  std::vector<bool> usable_;
};

struct Neighbour {
  double x, y, flux;
};

class StarMeasurer {
 public:
  StarMeasurer(const StarMeasuring& how, const Patch& patch)
      : how_(how), patch_(patch), sigma2_(how.windowSigma * how.windowSigma),
        reach_(kWindowReach * how.windowSigma) {}

  // Measures the star that starts at `star` (startX, startY), without the light of `others`;
  // returns the windowed flux estimate of the star for the models of its neighbours.
  double Measure(StarImage& star, const std::vector<Neighbour>& others) const {
    star.x = star.startX;
    star.y = star.startY;
    star.measured = false;
    Sums sums;
    for (int iteration = 0; iteration < kMaxWindowIterations; ++iteration) {
      sums = Window(star.x, star.y, others);
      if (!(sums.w > 0.0)) return 0.0;
      // For a Gaussian star under a window of its own width the windowed centroid moves half
      // as far as the star is off, hence the factor 2; the point it settles on is the same.
      double stepX = 2.0 * sums.wx / sums.w;
      double stepY = 2.0 * sums.wy / sums.w;
      const double step = std::hypot(stepX, stepY);
      if (!std::isfinite(step)) return 0.0;
      if (step > kMaxStep) {
        stepX *= kMaxStep / step;
        stepY *= kMaxStep / step;
      }
      star.x += stepX;
      star.y += stepY;
      if (step < kCentroidTolerance) break;
    }
    if (star.x < -0.5 || star.y < -0.5 || star.x > how_.cols - 0.5 || star.y > how_.rows - 0.5) return 0.0;
    sums = Window(star.x, star.y, others);
    if (!(sums.w > 0.0)) return 0.0;
    star.measured = true;
    Shape(star, sums);
    Light(star, others, sums);
    // Under a window of the star's width the windowed sum is half the flux of a Gaussian.
    return 2.0 * sums.w;
  }

 private:
  struct Sums {
    double w = 0, wx = 0, wy = 0, wxx = 0, wyy = 0, wxy = 0;
    double weights2 = 0, weights2Light = 0;  // sum of w^2 and of w^2 * light, for the noise
  };

  double NeighbourLight(int x, int y, const std::vector<Neighbour>& others) const {
    double light = 0.0;
    for (const Neighbour& o : others) {
      const double r2 = (x - o.x) * (x - o.x) + (y - o.y) * (y - o.y);
      light += o.flux / (2.0 * M_PI * sigma2_) * std::exp(-0.5 * r2 / sigma2_);
    }
    return light;
  }

  // Window sums about (cx, cy). Near an edge a pixel counts only with the share of it whose
  // mirror image through the centre lies in the frame, so the missing side does not pull the
  // centroid inwards.
  Sums Window(double cx, double cy, const std::vector<Neighbour>& others) const {
    Sums s;
    const int xa = std::max(patch_.x0(), static_cast<int>(std::ceil(cx - reach_)));
    const int xb = std::min(patch_.x1(), static_cast<int>(std::floor(cx + reach_)));
    const int ya = std::max(patch_.y0(), static_cast<int>(std::ceil(cy - reach_)));
    const int yb = std::min(patch_.y1(), static_cast<int>(std::floor(cy + reach_)));
    const double reach2 = reach_ * reach_;
    for (int y = ya; y <= yb; ++y) {
      const double dy = y - cy;
      const double shareY = MirrorShare(2.0 * cy - y, how_.rows);
      if (shareY <= 0.0) continue;
      for (int x = xa; x <= xb; ++x) {
        const double dx = x - cx;
        const double r2 = dx * dx + dy * dy;
        if (r2 > reach2) continue;
        const double share = shareY * MirrorShare(2.0 * cx - x, how_.cols);
        if (share <= 0.0) continue;
        // A pixel without a measurement leaves its mirror image about the centre out too, so
        // that the window stays symmetric and the centroid is not pulled.
        if (!patch_.Usable(x, y) || !patch_.Usable(static_cast<int>(std::lround(2.0 * cx - x)),
                                                   static_cast<int>(std::lround(2.0 * cy - y))))
          continue;
        double v = patch_.Value(x, y);
        if (!others.empty()) v -= NeighbourLight(x, y, others);
        const double w = share * std::exp(-0.5 * r2 / sigma2_);
        const double wv = w * v;
        s.w += wv;
        s.wx += wv * dx;
        s.wy += wv * dy;
        s.wxx += wv * dx * dx;
        s.wyy += wv * dy * dy;
        s.wxy += wv * dx * dy;
        s.weights2 += w * w;
        s.weights2Light += w * w * std::max(v, 0.0);
      }
    }
    return s;
  }

  // The share of a pixel centred at `mirror` (0-based) that lies within a frame of `length`
  // pixels, whose area reaches from -0.5 to length - 0.5.
  static double MirrorShare(double mirror, int length) {
    return std::clamp(std::min(mirror + 0.5, length - 0.5) - std::max(mirror - 0.5, -0.5), 0.0, 1.0);
  }

  // The width along the axes of the image: the windowed second moments of a Gaussian star
  // are those of the star combined with the window (inverse covariances add), so the
  // window's share is taken out again.
  void Shape(StarImage& star, const Sums& s) const {
    const double mxx = s.wxx / s.w;
    const double myy = s.wyy / s.w;
    const double mxy = s.wxy / s.w;
    const double det = mxx * myy - mxy * mxy;
    star.sigmaMajor = star.sigmaMinor = 0.0;
    if (!(mxx > 0.0 && myy > 0.0 && det > 1e-12)) return;  // a point: all light in one pixel
    // Inverse covariance of the star alone.
    const double ixx = myy / det - 1.0 / sigma2_;
    const double iyy = mxx / det - 1.0 / sigma2_;
    const double ixy = -mxy / det;
    const double half = 0.5 * (ixx + iyy);
    const double root = std::sqrt(0.25 * (ixx - iyy) * (ixx - iyy) + ixy * ixy);
    const double smallest = half - root;  // inverse of the largest variance
    const double largest = half + root;
    // A star as wide as the window or wider (a saturated one) leaves no positive inverse:
    // its width is beyond what the window can tell; twice the window stands for it.
    const double wide = 4.0 * sigma2_;
    const double major2 = smallest > 1.0 / wide ? 1.0 / smallest : wide;
    const double minor2 = largest > 1.0 / wide ? 1.0 / largest : wide;
    star.sigmaMajor = std::sqrt(std::max(major2 - kPixelVariance, 0.0));
    star.sigmaMinor = std::sqrt(std::max(minor2 - kPixelVariance, 0.0));
  }

  void Light(StarImage& star, const std::vector<Neighbour>& others, const Sums& s) const {
    const double noise = std::max(how_.background.NoiseAt(star.x, star.y), 0.5 * how_.background.typicalNoise());
    const double variance = noise * noise * s.weights2 + (how_.gain > 0.0 ? s.weights2Light / how_.gain : 0.0);
    star.snr = variance > 0.0 ? s.w / std::sqrt(variance) : 0.0;

    const double r = how_.apertureRadius;
    const int xa = std::max(patch_.x0(), static_cast<int>(std::ceil(star.x - r)));
    const int xb = std::min(patch_.x1(), static_cast<int>(std::floor(star.x + r)));
    const int ya = std::max(patch_.y0(), static_cast<int>(std::ceil(star.y - r)));
    const int yb = std::min(patch_.y1(), static_cast<int>(std::floor(star.y + r)));
    star.flux = 0.0;
    star.peak = 0.0;
    star.saturated = false;
    int peakX = static_cast<int>(std::lround(star.x));
    int peakY = static_cast<int>(std::lround(star.y));
    for (int y = ya; y <= yb; ++y) {
      for (int x = xa; x <= xb; ++x) {
        const double r2 = (x - star.x) * (x - star.x) + (y - star.y) * (y - star.y);
        if (r2 > r * r) continue;
        // A pixel without a measurement counts with the light of its mirror image about the
        // star's centre, or not at all.
        int sx = x, sy = y;
        if (!patch_.Usable(x, y)) {
          sx = static_cast<int>(std::lround(2.0 * star.x - x));
          sy = static_cast<int>(std::lround(2.0 * star.y - y));
          if (sx < patch_.x0() || sx > patch_.x1() || sy < patch_.y0() || sy > patch_.y1() || !patch_.Usable(sx, sy))
            continue;
        }
        double v = patch_.Value(sx, sy);
        if (!others.empty()) v -= NeighbourLight(sx, sy, others);
        star.flux += v;
        if (patch_.Saturated(x, y) && r2 <= 0.25 * r * r) star.saturated = true;
        if (r2 <= 2.25 && v > star.peak) {
          star.peak = v;
          peakX = x;
          peakY = y;
        }
      }
    }
    double around = 0.0;
    for (int y = std::max(patch_.y0(), peakY - 1); y <= std::min(patch_.y1(), peakY + 1); ++y) {
      for (int x = std::max(patch_.x0(), peakX - 1); x <= std::min(patch_.x1(), peakX + 1); ++x) {
        around += std::max(patch_.Value(x, y), 0.0);
      }
    }
    star.peakShare = around > 0.0 ? star.peak / around : 0.0;
  }

  const StarMeasuring& how_;
  const Patch& patch_;
  double sigma2_;
  double reach_;
};

}  // namespace

std::vector<StarImage> MeasureFootprint(const SourceFootprint& source, const StarMeasuring& how) {
  // Each star gets the pixels around its peak, as far as its window and aperture reach and
  // the centroid may wander from the peak; a footprint may be large (a crowded field joined
  // into one area), its stars' surroundings are not.
  const double reach = std::max(kWindowReach * how.windowSigma, how.apertureRadius) + kMaxStep + 1.0;
  const int margin = static_cast<int>(std::ceil(reach)) + 1;
  std::vector<StarImage> stars(source.peaks.size());
  std::vector<Patch> patches;
  patches.reserve(stars.size());
  for (std::size_t i = 0; i < stars.size(); ++i) {
    stars[i].startX = source.peaks[i].x;
    stars[i].startY = source.peaks[i].y;
    patches.emplace_back(how, source.peaks[i].x - margin, source.peaks[i].y - margin, source.peaks[i].x + margin,
                         source.peaks[i].y + margin);
  }
  // The neighbours whose light can reach a star's window: within its reach plus that of their
  // own image.
  const double near = reach + kWindowReach * how.windowSigma;
  std::vector<std::vector<std::size_t>> neighbours(stars.size());
  for (std::size_t i = 0; i < stars.size(); ++i) {
    for (std::size_t j = 0; j < stars.size(); ++j) {
      if (j != i && std::hypot(stars[i].startX - stars[j].startX, stars[i].startY - stars[j].startY) <= near) {
        neighbours[i].push_back(j);
      }
    }
  }
  std::vector<double> fluxes(stars.size(), 0.0);
  const int rounds = stars.size() > 1 ? kNeighbourRounds : 1;
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
      // A star alone needs no second round. A peak on a pixel without a measurement is no
      // star's: the filling-in of the pixel made it.
      if (round > 0 && neighbours[i].empty()) continue;
      if (!patches[i].Usable(static_cast<int>(stars[i].startX), static_cast<int>(stars[i].startY))) continue;
      std::vector<Neighbour> others;
      // In the first round the neighbours are not yet measured; their light stays in.
      if (round > 0) {
        for (const std::size_t j : neighbours[i]) {
          if (stars[j].measured) others.push_back({stars[j].x, stars[j].y, fluxes[j]});
        }
      }
      fluxes[i] = StarMeasurer(how, patches[i]).Measure(stars[i], others);
    }
  }
  return stars;
}

}  // namespace qv

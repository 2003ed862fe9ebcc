#include "detection/background_map.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The noise of whole counts rounded from a smooth signal (counts).
constexpr double kRoundingNoise = 0.28867513459481287;  // 1 / sqrt(12)
// Clipping of the sky pixels about their median (in units of their spread), and how often.
constexpr double kClip = 3.0;
constexpr int kMaxClipPasses = 8;
constexpr double kSettledMedian = 0.02;  // times the noise
// At most this many pixels of a box are sampled (evenly spread), plenty for its median.
constexpr int kBoxSamples = 1024;
// A box whose sky looks this much noisier than that of its neighbours is full of stars (a
// cluster, a bright star's halo): its level is no sky, and the neighbours' stand in. A smooth
// bright patch (a comet's coma, a nebula) keeps its noise and its own level.
constexpr double kCrowdedNoise = 1.5;
// The spread of the difference of two normal pixels, both within 3 sigma of their mean and
// the difference within 3 sqrt 2 sigma, as a share of the unclipped spread (measured on
// 400 000 pairs).
constexpr double kClippedStepSpread = 0.978;

double Median(std::vector<float>& values, std::size_t count) {
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(count / 2);
  std::nth_element(values.begin(), middle, values.begin() + static_cast<std::ptrdiff_t>(count));
  double median = *middle;
  if (count % 2 == 0) median = 0.5 * (median + *std::max_element(values.begin(), middle));
  return median;
}

double MedianOf(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::vector<float> copy(values.begin(), values.end());
  return Median(copy, copy.size());
}

}  // namespace

namespace {

// A first, rough noise from the median absolute deviation of the differences about their
// median `middle` (whole counts make it coarse: a deviation of 9 or 10 counts, nothing
// between). Reorders `steps`.
double RoughNoiseOfSteps(std::vector<float> steps, double middle) {
  if (steps.empty()) return kRoundingNoise;
  for (float& step : steps) step = std::abs(step - static_cast<float>(middle));
  return std::max(kRoundingNoise, 1.4826 * Median(steps, steps.size()) / std::sqrt(2.0));
}

// Every fourth of `steps`: the rough noise only sets the clipping, which a quarter of the
// differences place well enough.
std::vector<float> EveryFourth(const std::vector<float>& steps) {
  std::vector<float> some;
  for (std::size_t i = 0; i < steps.size(); i += 4) some.push_back(steps[i]);
  return some;
}

// The noise from the spread of the differences within 3 sigma of `middle` (`roughNoise` the
// sigma of one pixel), corrected for the clipping.
double ClippedNoiseOfSteps(const std::vector<float>& steps, double middle, double roughNoise) {
  const double reach = kClip * std::sqrt(2.0) * roughNoise;
  double sum = 0.0;
  double sumSquares = 0.0;
  std::size_t count = 0;
  for (const float step : steps) {
    const double d = step - middle;
    if (std::abs(d) > reach) continue;
    sum += d;
    sumSquares += d * d;
    ++count;
  }
  if (count == 0) return roughNoise;
  const double variance = std::max(0.0, sumSquares / count - (sum / count) * (sum / count));
  return std::max(kRoundingNoise, std::sqrt(variance) / kClippedStepSpread / std::sqrt(2.0));
}

// The slope of the sky along both axes from the medians of the four quadrants about the
// centre (each median over a quarter of the samples, far apart, which stars hardly move):
// the difference of the two right and the two left ones over their distance, and likewise
// down. Quadrants rather than halves halve the work of the medians.
struct SkySlope {
  double perX = 0.0, perY = 0.0;
};
SkySlope QuadrantSlope(const std::vector<SkySample>& samples) {
  std::vector<float> values[4];  // right-below, left-below, right-above, left-above
  double sumDx[4] = {0.0, 0.0, 0.0, 0.0};
  double sumDy[4] = {0.0, 0.0, 0.0, 0.0};
  for (const SkySample& sample : samples) {
    if (sample.dx == 0.0F || sample.dy == 0.0F) continue;
    const int quadrant = (sample.dx > 0.0F ? 0 : 1) + (sample.dy > 0.0F ? 0 : 2);
    values[quadrant].push_back(sample.value);
    sumDx[quadrant] += sample.dx;
    sumDy[quadrant] += sample.dy;
  }
  double median[4];
  double meanDx[4];
  double meanDy[4];
  for (int q = 0; q < 4; ++q) {
    if (values[q].empty()) return {};
    median[q] = Median(values[q], values[q].size());
    meanDx[q] = sumDx[q] / values[q].size();
    meanDy[q] = sumDy[q] / values[q].size();
  }
  SkySlope slope;
  slope.perX = (median[0] + median[2] - median[1] - median[3]) / (meanDx[0] + meanDx[2] - meanDx[1] - meanDx[3]);
  slope.perY = (median[0] + median[1] - median[2] - median[3]) / (meanDy[0] + meanDy[1] - meanDy[2] - meanDy[3]);
  return slope;
}

}  // namespace

SkyEstimate EstimateSky(const std::vector<SkySample>& samples) {
  SkyEstimate sky;
  if (samples.empty()) return sky;
  std::vector<float> across;
  for (const SkySample& sample : samples) across.push_back(sample.right - sample.value);
  std::vector<float> someAcross = EveryFourth(across);
  const double middleAcross = Median(someAcross, someAcross.size());
  sky.noise = RoughNoiseOfSteps(someAcross, middleAcross);
  // The gradient is taken out of the values first: clipped about their median, the values of
  // a steep sky would otherwise keep only a narrow band.
  const SkySlope slope = QuadrantSlope(samples);
  const double gradientX = slope.perX;
  const double gradientY = slope.perY;
  const auto flattened = [gradientX, gradientY](float value, double dx, double dy) {
    return static_cast<float>(value - gradientX * dx - gradientY * dy);
  };
  std::vector<float> values;
  for (const SkySample& sample : samples) values.push_back(flattened(sample.value, sample.dx, sample.dy));

  std::size_t count = values.size();
  double median = 0.0;
  double mean = 0.0;
  double low = 0.0;
  double high = 0.0;
  for (int pass = 0; pass < kMaxClipPasses; ++pass) {
    const double previous = median;
    median = Median(values, count);
    // Once the median hardly moves, further passes change nothing that matters.
    if (pass > 0 && std::abs(median - previous) < kSettledMedian * sky.noise) break;
    low = median - kClip * sky.noise;
    high = median + kClip * sky.noise;
    const auto kept = std::partition(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count),
                                     [low, high](float v) { return v >= low && v <= high; });
    const auto keptCount = static_cast<std::size_t>(kept - values.begin());
    if (keptCount == 0) break;
    const bool settled = keptCount == count;
    count = keptCount;
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) sum += values[i];
    mean = sum / count;
    if (settled) break;
  }
  // Stars leave a tail of bright pixels that the clipping shortens but does not remove; the
  // mode lies below the median then. Where the tail is weak, mode = 2.5 median - 1.5 mean.
  sky.level = median;
  if (std::abs(mean - median) < 0.3 * sky.noise) sky.level = 2.5 * median - 1.5 * mean;

  // The noise again from the pairs that survived the clipping, away from the stars.
  std::vector<float> clear;
  for (const SkySample& sample : samples) {
    const float value = flattened(sample.value, sample.dx, sample.dy);
    const float right = flattened(sample.right, sample.dx + 1.0, sample.dy);
    if (value >= low && value <= high && right >= low && right <= high) clear.push_back(sample.right - sample.value);
  }
  if (clear.size() * 2 >= samples.size()) sky.noise = ClippedNoiseOfSteps(clear, middleAcross, sky.noise);
  return sky;
}

BackgroundMap::BackgroundMap(const std::uint16_t* pixels, int cols, int rows, int meshSize)
    : cols_(cols), rows_(rows) {
  meshSize = std::max(meshSize, 8);
  boxesX_ = std::max(1, static_cast<int>(std::lround(static_cast<double>(cols) / meshSize)));
  boxesY_ = std::max(1, static_cast<int>(std::lround(static_cast<double>(rows) / meshSize)));
  level_.resize(static_cast<std::size_t>(boxesX_) * boxesY_);
  noise_.resize(level_.size());
  // Every box is sampled on a grid of this step, placed in the middle of the box; the centre
  // of the samples is the place the box's level belongs to (a gradient makes that matter).
  const double boxArea = static_cast<double>(cols) / boxesX_ * rows / boxesY_;
  const int step = std::max(1, static_cast<int>(std::ceil(std::sqrt(boxArea / kBoxSamples))));
  const auto placeSamples = [step](int from, int to, int& first, int& count) {
    count = (to - from - 1) / step + 1;
    first = from + (to - from - 1 - (count - 1) * step) / 2;
  };
  std::vector<SkySample> samples;
  for (int j = 0; j < boxesY_; ++j) {
    int y0 = 0;
    int ny = 0;
    placeSamples(static_cast<int>(static_cast<long long>(j) * rows / boxesY_),
            static_cast<int>(static_cast<long long>(j + 1) * rows / boxesY_), y0, ny);
    centreY_.push_back(y0 + 0.5 * step * (ny - 1));
    for (int i = 0; i < boxesX_; ++i) {
      int x0 = 0;
      int nx = 0;
      placeSamples(static_cast<int>(static_cast<long long>(i) * cols / boxesX_),
              static_cast<int>(static_cast<long long>(i + 1) * cols / boxesX_), x0, nx);
      if (j == 0) centreX_.push_back(x0 + 0.5 * step * (nx - 1));
      samples.clear();
      for (int y = y0; y < y0 + ny * step; y += step) {
        const std::uint16_t* row = pixels + static_cast<std::size_t>(y) * cols;
        // In a frame of one row or column a pixel is its own neighbour.
        const std::uint16_t* below = y + 1 < rows ? row + cols : row;
        for (int x = x0; x < x0 + nx * step; x += step) {
          const int right = x + 1 < cols ? x + 1 : x;
          samples.push_back({static_cast<float>(row[x]), static_cast<float>(row[right]), static_cast<float>(below[x]),
                           static_cast<float>(x - centreX_[i]), static_cast<float>(y - centreY_[j])});
        }
      }
      const SkyEstimate sky = EstimateSky(samples);
      level_[static_cast<std::size_t>(j) * boxesX_ + i] = sky.level;
      noise_[static_cast<std::size_t>(j) * boxesX_ + i] = sky.noise;
    }
  }
  ReplaceCrowdedBoxes();
  typicalLevel_ = MedianOf(level_);
  typicalNoise_ = MedianOf(noise_);
  SpreadAlongRows();
}

void BackgroundMap::ReplaceCrowdedBoxes() {
  const std::vector<double> level = level_;
  const std::vector<double> noise = noise_;
  for (int j = 0; j < boxesY_; ++j) {
    for (int i = 0; i < boxesX_; ++i) {
      std::vector<double> levels;
      std::vector<double> noises;
      for (int nj = std::max(0, j - 1); nj <= std::min(boxesY_ - 1, j + 1); ++nj) {
        for (int ni = std::max(0, i - 1); ni <= std::min(boxesX_ - 1, i + 1); ++ni) {
          if (ni == i && nj == j) continue;
          levels.push_back(level[static_cast<std::size_t>(nj) * boxesX_ + ni]);
          noises.push_back(noise[static_cast<std::size_t>(nj) * boxesX_ + ni]);
        }
      }
      const std::size_t box = static_cast<std::size_t>(j) * boxesX_ + i;
      if (levels.empty() || noise[box] <= kCrowdedNoise * MedianOf(noises)) continue;
      level_[box] = MedianOf(levels);
      noise_[box] = MedianOf(noises);
    }
  }
}

void BackgroundMap::Between(const std::vector<double>& centres, double at, int& first, double& t) const {
  if (centres.size() < 2) {
    first = 0;
    t = 0.0;
    return;
  }
  const auto next = std::upper_bound(centres.begin(), centres.end(), at);
  first = std::clamp(static_cast<int>(next - centres.begin()) - 1, 0, static_cast<int>(centres.size()) - 2);
  t = (at - centres[first]) / (centres[first + 1] - centres[first]);
}

void BackgroundMap::SpreadAlongRows() {
  levelRows_.resize(static_cast<std::size_t>(boxesY_) * cols_);
  noiseRows_.resize(levelRows_.size());
  for (int j = 0; j < boxesY_; ++j) {
    const double* level = &level_[static_cast<std::size_t>(j) * boxesX_];
    const double* noise = &noise_[static_cast<std::size_t>(j) * boxesX_];
    float* levelRow = &levelRows_[static_cast<std::size_t>(j) * cols_];
    float* noiseRow = &noiseRows_[static_cast<std::size_t>(j) * cols_];
    for (int x = 0; x < cols_; ++x) {
      int i = 0;
      double t = 0.0;
      Between(centreX_, x, i, t);
      const int k = boxesX_ > 1 ? i + 1 : i;
      levelRow[x] = static_cast<float>(level[i] + t * (level[k] - level[i]));
      // The noise is not extrapolated: beyond the outer box centres it stays as there.
      const double tn = std::clamp(t, 0.0, 1.0);
      noiseRow[x] = static_cast<float>(noise[i] + tn * (noise[k] - noise[i]));
    }
  }
}

void BackgroundMap::Row(int y, float* level, float* noise) const {
  int j = 0;
  double t = 0.0;
  Between(centreY_, y, j, t);
  const int k = boxesY_ > 1 ? j + 1 : j;
  const float* level0 = &levelRows_[static_cast<std::size_t>(j) * cols_];
  const float* level1 = &levelRows_[static_cast<std::size_t>(k) * cols_];
  const float* noise0 = &noiseRows_[static_cast<std::size_t>(j) * cols_];
  const float* noise1 = &noiseRows_[static_cast<std::size_t>(k) * cols_];
  const auto ft = static_cast<float>(t);
  const auto fn = std::clamp(ft, 0.0F, 1.0F);
  for (int x = 0; x < cols_; ++x) {
    level[x] = level0[x] + ft * (level1[x] - level0[x]);
    noise[x] = noise0[x] + fn * (noise1[x] - noise0[x]);
  }
}

void BackgroundMap::LevelsAlongRow(int y, int x0, int x1, double* level) const {
  int j = 0;
  double t = 0.0;
  Between(centreY_, y, j, t);
  const int k = boxesY_ > 1 ? j + 1 : j;
  const float* level0 = &levelRows_[static_cast<std::size_t>(j) * cols_];
  const float* level1 = &levelRows_[static_cast<std::size_t>(k) * cols_];
  for (int x = x0; x <= x1; ++x) level[x - x0] = level0[x] + t * (level1[x] - level0[x]);
}

double BackgroundMap::At(const std::vector<double>& boxes, double x, double y, bool extrapolate) const {
  int i = 0;
  int j = 0;
  double tx = 0.0;
  double ty = 0.0;
  Between(centreX_, x, i, tx);
  Between(centreY_, y, j, ty);
  if (!extrapolate) {
    tx = std::clamp(tx, 0.0, 1.0);
    ty = std::clamp(ty, 0.0, 1.0);
  }
  const int k = boxesX_ > 1 ? i + 1 : i;
  const int l = boxesY_ > 1 ? j + 1 : j;
  const auto at = [&](int bi, int bj) { return boxes[static_cast<std::size_t>(bj) * boxesX_ + bi]; };
  const double top = at(i, j) + tx * (at(k, j) - at(i, j));
  const double bottom = at(i, l) + tx * (at(k, l) - at(i, l));
  return top + ty * (bottom - top);
}

}  // namespace qv

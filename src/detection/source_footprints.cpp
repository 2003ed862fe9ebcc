#include "detection/source_footprints.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int kRowsPerReport = 64;
// A second peak stands apart from a higher one when the smoothed light between them dips
// below it by this many times the noise and by this share of its height; shallower dips are
// noise on the wing of one star.
constexpr double kDipNoise = 3.0;
constexpr double kDipShare = 0.05;
// Only the highest local maxima of an area are looked at, which bounds the work on a large
// area (a bright nebula, a crowded field joined into one) that has many.
constexpr std::size_t kMaxPeakCandidates = 256;

class RunUnion {
 public:
  int Add() {
    parent_.push_back(static_cast<int>(parent_.size()));
    return parent_.back();
  }
  int Find(int i) {
    while (parent_[i] != i) {
      parent_[i] = parent_[parent_[i]];
      i = parent_[i];
    }
    return i;
  }
  void Join(int a, int b) {
    a = Find(a);
    b = Find(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<int> parent_;
};

struct PeakContext {
  const SmoothedFrame& smoothed;
  const BackgroundMap& background;
  int cols, rows;
  float At(int x, int y) const { return smoothed.values[static_cast<std::size_t>(y) * cols + x]; }
  double Noise(int x, int y, double pixelNoise) const {
    return pixelNoise * smoothed.noiseFactorX[x] * smoothed.noiseFactorY[y];
  }
};

// A pixel higher than its eight neighbours (ties go to the first in row order).
bool IsLocalMaximum(const PeakContext& c, int x, int y) {
  const float v = c.At(x, y);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      const int nx = x + dx;
      const int ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= c.cols || ny >= c.rows) continue;
      const float n = c.At(nx, ny);
      const bool before = dy < 0 || (dy == 0 && dx < 0);
      if (before ? n >= v : n > v) return false;
    }
  }
  return true;
}

// The lowest smoothed value on the straight line between two peaks.
float LowestBetween(const PeakContext& c, const SourcePeak& a, const SourcePeak& b) {
  const int steps = std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
  float lowest = c.At(a.x, a.y);
  for (int s = 1; s < steps; ++s) {
    const double t = static_cast<double>(s) / steps;
    const int x = static_cast<int>(std::lround(a.x + t * (b.x - a.x)));
    const int y = static_cast<int>(std::lround(a.y + t * (b.y - a.y)));
    lowest = std::min(lowest, c.At(x, y));
  }
  return lowest;
}

void FindPeaks(const PeakContext& c, SourceFootprint& source) {
  std::vector<SourcePeak> candidates;
  for (const PixelRun& run : source.runs) {
    for (int x = run.x0; x <= run.x1; ++x) {
      if (!IsLocalMaximum(c, x, run.y)) continue;
      candidates.push_back({x, run.y, c.At(x, run.y) - c.background.LevelAt(x, run.y)});
    }
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const SourcePeak& a, const SourcePeak& b) { return a.height > b.height; });
  if (candidates.size() > kMaxPeakCandidates) candidates.resize(kMaxPeakCandidates);
  for (const SourcePeak& candidate : candidates) {
    const double noise = c.Noise(candidate.x, candidate.y, c.background.NoiseAt(candidate.x, candidate.y));
    const double needed = std::max(kDipNoise * noise, kDipShare * candidate.height);
    const bool apart = std::all_of(source.peaks.begin(), source.peaks.end(), [&](const SourcePeak& kept) {
      const double dip = c.At(candidate.x, candidate.y) - LowestBetween(c, candidate, kept);
      return dip >= needed;
    });
    if (apart) source.peaks.push_back(candidate);
  }
  // A footprint always has a peak, even a flat-topped one.
  if (source.peaks.empty() && !candidates.empty()) source.peaks.push_back(candidates.front());
}

// The axis ratio of the spread of the pixels of an area (each pixel a unit square).
double AreaElongation(const std::vector<PixelRun>& runs) {
  double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (const PixelRun& run : runs) {
    const double count = run.x1 - run.x0 + 1;
    const double sumX = 0.5 * (run.x0 + run.x1) * count;
    double sumXX = 0.0;
    for (int x = run.x0; x <= run.x1; ++x) sumXX += static_cast<double>(x) * x;
    n += count;
    sx += sumX;
    sy += run.y * count;
    sxx += sumXX;
    syy += static_cast<double>(run.y) * run.y * count;
    sxy += run.y * sumX;
  }
  const double mxx = sxx / n - (sx / n) * (sx / n) + 1.0 / 12.0;
  const double myy = syy / n - (sy / n) * (sy / n) + 1.0 / 12.0;
  const double mxy = sxy / n - (sx / n) * (sy / n);
  const double half = 0.5 * (mxx + myy);
  const double root = std::sqrt(0.25 * (mxx - myy) * (mxx - myy) + mxy * mxy);
  return std::sqrt((half + root) / std::max(half - root, 1e-12));
}

}  // namespace

Footprints FindFootprints(const SmoothedFrame& smoothed, const BackgroundMap& background,
                          int cols, int rows, const FootprintSearch& search,
                          const ProgressSpan& progress) {
  Footprints found;
  std::vector<PixelRun> runs;
  RunUnion unions;
  std::vector<float> level(cols);
  std::vector<float> noise(cols);
  std::size_t previousFirst = 0;
  std::size_t previousEnd = 0;
  for (int y = 0; y < rows; ++y) {
    if (y % kRowsPerReport == 0 && !progress.Keep(0.8 * y / rows)) {
      found.stopped = true;
      return found;
    }
    background.Row(y, level.data(), noise.data());
    const float* values = &smoothed.values[static_cast<std::size_t>(y) * cols];
    const auto k = static_cast<float>(search.threshold * smoothed.noiseFactorY[y]);
    const std::size_t first = runs.size();
    for (int x = 0; x < cols;) {
      if (values[x] - level[x] <= k * noise[x] * smoothed.noiseFactorX[x]) {
        ++x;
        continue;
      }
      PixelRun run{y, x, x};
      while (run.x1 + 1 < cols && values[run.x1 + 1] - level[run.x1 + 1] > k * noise[run.x1 + 1] * smoothed.noiseFactorX[run.x1 + 1]) ++run.x1;
      x = run.x1 + 1;
      runs.push_back(run);
      unions.Add();
    }
    // Join with the runs of the row above that touch, diagonals included.
    std::size_t p = previousFirst;
    for (std::size_t r = first; r < runs.size(); ++r) {
      while (p < previousEnd && runs[p].x1 < runs[r].x0 - 1) ++p;
      for (std::size_t q = p; q < previousEnd && runs[q].x0 <= runs[r].x1 + 1; ++q) {
        unions.Join(static_cast<int>(q), static_cast<int>(r));
      }
    }
    previousFirst = first;
    previousEnd = runs.size();
  }

  // Gather the runs of each footprint.
  std::vector<int> indexOfRoot(runs.size(), -1);
  std::vector<SourceFootprint> all;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const int root = unions.Find(static_cast<int>(r));
    if (indexOfRoot[root] < 0) {
      indexOfRoot[root] = static_cast<int>(all.size());
      SourceFootprint source;
      source.xMin = runs[r].x0;
      source.xMax = runs[r].x1;
      source.yMin = source.yMax = runs[r].y;
      all.push_back(source);
    }
    SourceFootprint& source = all[indexOfRoot[root]];
    source.runs.push_back(runs[r]);
    source.area += runs[r].x1 - runs[r].x0 + 1;
    source.xMin = std::min(source.xMin, runs[r].x0);
    source.xMax = std::max(source.xMax, runs[r].x1);
    source.yMax = std::max(source.yMax, runs[r].y);
  }
  const PeakContext context{smoothed, background, cols, rows};
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i % 256 == 0 && !progress.Keep(0.8 + 0.2 * i / all.size())) {
      found.stopped = true;
      return found;
    }
    if (all[i].area < search.minArea) continue;
    FindPeaks(context, all[i]);
    all[i].elongation = AreaElongation(all[i].runs);
    found.sources.push_back(std::move(all[i]));
  }
  return found;
}

}  // namespace qv

/*
 * Builds a mask of hot pixels from a master dark and of low pixels from a master flat, and fills
 * masked pixels of a frame from the median of good neighbours. On mosaic sensors the neighbours
 * are two pixels apart, so only pixels of the same colour are compared. The mask is indexed like
 * the frame's pixels and is emptied when nothing is marked.
 */
#include "calibration/bad_pixel_map.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

namespace {

// The median absolute deviation of normally distributed values is this share of their
// standard deviation.
constexpr double kMadPerSigma = 0.6745;

// The values are taken by copy so that nth_element leaves the caller's order alone. For an even
// count this returns the upper of the two middle values, and 0 when there are none.
double Median(std::vector<float> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

void MarkHot(const MasterFrame* bias, const MasterFrame& dark, BadPixelMap& map) {
  const FloatFrame& frame = dark.frame;
  // With no bias frame, each column's own median is taken off instead, which removes both the
  // overall level and any offsets that differ by column.
  std::vector<float> current = frame.pixels;
  if (bias != nullptr) {
    for (std::size_t i = 0; i < current.size(); ++i) current[i] -= bias->frame.pixels[i];
  } else {
    std::vector<float> column(static_cast<std::size_t>(frame.rows));
    for (int x = 1; x <= frame.cols; ++x) {
      for (int y = 1; y <= frame.rows; ++y) column[y - 1] = frame.At(x, y);
      const auto level = static_cast<float>(Median(column));
      for (int y = 1; y <= frame.rows; ++y) current[frame.Index(x, y)] -= level;
    }
  }
  const double median = Median(current);
  std::vector<float> deviations(current.size());
  for (std::size_t i = 0; i < current.size(); ++i) deviations[i] = static_cast<float>(std::fabs(current[i] - median));
  // The deviation is scaled to a standard deviation; for example, a median deviation of 6.745
  // gives a sigma of 10.
  const double sigma = Median(deviations) / kMadPerSigma;
  // The floor of 1e-3 keeps the limit above the median even when most deviations are zero, as in a
  // dark of constant value.
  const double limit = median + kHotSigmas * std::max(sigma, 1e-3);
  for (std::size_t i = 0; i < current.size(); ++i)
    if (current[i] > limit && map.mask[i] == 0) {
      map.mask[i] = 1;
      ++map.hot;
    }
}

void MarkLow(const MasterFrame& flat, bool mosaic, BadPixelMap& map) {
  const FloatFrame& frame = flat.frame;
  const int step = mosaic ? 2 : 1;
  std::vector<float> around;
  for (int y = 1; y <= frame.rows; ++y)
    for (int x = 1; x <= frame.cols; ++x) {
      around.clear();
      // The window is a 5 x 5 block of same-colour pixels, the pixel itself included, clipped at
      // the frame's edges.
      for (int dy = -2 * step; dy <= 2 * step; dy += step)
        for (int dx = -2 * step; dx <= 2 * step; dx += step) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 1 && nx <= frame.cols && ny >= 1 && ny <= frame.rows) around.push_back(frame.At(nx, ny));
        }
      const float value = frame.At(x, y);
      const std::size_t i = frame.Index(x, y);
      // A value of zero or below is always low; otherwise a pixel is low below kLowFlatShare of
      // its neighbourhood's median. A pixel already marked hot is not counted again.
      if ((value <= 0 || value < kLowFlatShare * Median(around)) && map.mask[i] == 0) {
        map.mask[i] = 1;
        ++map.low;
      }
    }
}

}  // namespace

BadPixelMap MapBadPixels(const MasterFrame* bias, const MasterFrame* dark, const MasterFrame* flat) {
  BadPixelMap map;
  // The size comes from the dark, or else from the flat; a bias frame alone gives an empty map.
  const MasterFrame* any = dark != nullptr ? dark : flat;
  if (any == nullptr) return map;
  map.cols = any->frame.cols;
  map.rows = any->frame.rows;
  map.mask.assign(any->frame.Size(), 0);
  if (dark != nullptr) MarkHot(bias, *dark, map);
  if (flat != nullptr) MarkLow(*flat, flat->facts.bayer != BayerPattern::kNone, map);
  // An empty mask tells CorrectBadPixels there is nothing to do.
  if (map.hot + map.low == 0) map.mask.clear();
  return map;
}

void CorrectBadPixels(FloatFrame& frame, const BadPixelMap& map, bool mosaic) {
  if (map.mask.empty()) return;
  const int step = mosaic ? 2 : 1;
  std::vector<float> good;
  for (std::size_t i = 0; i < map.mask.size(); ++i) {
    if (map.mask[i] == 0) continue;
    // The flat index turns back into 1-based column and row, row by row with cols pixels in each.
    const int x = static_cast<int>(i % static_cast<std::size_t>(frame.cols)) + 1;
    const int y = static_cast<int>(i / static_cast<std::size_t>(frame.cols)) + 1;
    // The nearest ring of neighbours that holds a good pixel: a dead column leaves those
    // beside it.
    for (int reach = step; reach <= 3 * step; reach += step) {
      good.clear();
      for (int dy = -reach; dy <= reach; dy += step)
        for (int dx = -reach; dx <= reach; dx += step) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 1 || nx > frame.cols || ny < 1 || ny > frame.rows || map.Bad(frame.Index(nx, ny))) continue;
          good.push_back(frame.At(nx, ny));
        }
      if (good.empty()) continue;
      std::sort(good.begin(), good.end());
      const std::size_t half = good.size() / 2;
      frame.pixels[i] = good.size() % 2 != 0 ? good[half] : 0.5f * (good[half - 1] + good[half]);
      break;
    }
  }
}

}  // namespace qv

/*
 * Pairs predicted positions with found ones. PointGrid sorts the found points into square cells
 * with a counting sort, so Nearest scans only the 3x3 block of cells around a query.
 * PairMutualNearest keeps a pair only when each point is the other's nearest within the radius.
 */
#include "astrometry/star_pairing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

PointGrid::PointGrid(const std::vector<PixelPoint>& points, double minCellSize)
    : points_(points), cellSize_(minCellSize) {
  double xMax = 0.0, yMax = 0.0;
  if (!points_.empty()) {
    xMin_ = xMax = points_[0].x;
    yMin_ = yMax = points_[0].y;
  }
  for (const PixelPoint& p : points_) {
    xMin_ = std::min(xMin_, p.x);
    yMin_ = std::min(yMin_, p.y);
    xMax = std::max(xMax, p.x);
    yMax = std::max(yMax, p.y);
  }
  // The +1.0 keeps the area positive when all points share a row or column. Example: 100 points
  // spread over 999x999 px give cells of sqrt(1e6/100) = 100 px, about one point per cell.
  const double area = (xMax - xMin_ + 1.0) * (yMax - yMin_ + 1.0);
  cellSize_ = std::max(minCellSize, std::sqrt(area / std::max<std::size_t>(points_.size(), 1)));
  columns_ = static_cast<int>((xMax - xMin_) / cellSize_) + 1;
  rows_ = static_cast<int>((yMax - yMin_) / cellSize_) + 1;
  // Counting sort of the points by cell.
  std::vector<int> cellOf(points_.size());
  // One extra entry, so cell c's points run from cellStart_[c] to cellStart_[c+1].
  cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const int cx = static_cast<int>((points_[i].x - xMin_) / cellSize_);
    const int cy = static_cast<int>((points_[i].y - yMin_) / cellSize_);
    cellOf[i] = cy * columns_ + cx;
    // Counts are stored one slot ahead, so the running sum below turns them into start offsets.
    ++cellStart_[cellOf[i] + 1];
  }
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  order_.resize(points_.size());
  // Each cell has its own write position, so points keep their input order within a cell.
  std::vector<int> next(cellStart_.begin(), cellStart_.end() - 1);
  for (std::size_t i = 0; i < points_.size(); ++i) order_[next[cellOf[i]]++] = static_cast<int>(i);
}

int PointGrid::Nearest(double x, double y, double radius) const {
  if (points_.empty() || !std::isfinite(x) || !std::isfinite(y)) return -1;
  const double fx = (x - xMin_) / cellSize_;
  const double fy = (y - yMin_) / cellSize_;
  // If radius is no larger than the grid's minCellSize, a query more than a cell outside the grid
  // has no point in reach.
  if (fx < -1.0 || fy < -1.0 || fx > columns_ + 1.0 || fy > rows_ + 1.0) return -1;
  const int cx = static_cast<int>(std::floor(fx));
  const int cy = static_cast<int>(std::floor(fy));
  int best = -1;
  double bestDistance2 = radius * radius;
  for (int gy = std::max(cy - 1, 0); gy <= std::min(cy + 1, rows_ - 1); ++gy) {
    for (int gx = std::max(cx - 1, 0); gx <= std::min(cx + 1, columns_ - 1); ++gx) {
      const int cell = gy * columns_ + gx;
      for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const PixelPoint& p = points_[order_[k]];
        const double d2 = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
        // With <=, a later point at an equal distance replaces the earlier one.
        if (d2 <= bestDistance2) {
          bestDistance2 = d2;
          best = order_[k];
        }
      }
    }
  }
  return best;
}

std::vector<PointPair> PairMutualNearest(const std::vector<PixelPoint>& predicted,
                                         const PointGrid& found, double radius) {
  const std::size_t n = found.points().size();
  std::vector<int> partner(n, -1);
  std::vector<double> partnerDistance2(n, std::numeric_limits<double>::infinity());
  std::vector<int> choice(predicted.size(), -1);
  for (std::size_t i = 0; i < predicted.size(); ++i) {
    const int f = found.Nearest(predicted[i].x, predicted[i].y, radius);
    choice[i] = f;
    if (f < 0) continue;
    const PixelPoint& p = found.points()[f];
    const double d2 = (p.x - predicted[i].x) * (p.x - predicted[i].x) +
                      (p.y - predicted[i].y) * (p.y - predicted[i].y);
    // With strict <, the first predicted point wins a tie for a found star.
    if (d2 < partnerDistance2[f]) {
      partnerDistance2[f] = d2;
      partner[f] = static_cast<int>(i);
    }
  }
  std::vector<PointPair> pairs;
  for (std::size_t i = 0; i < predicted.size(); ++i) {
    const int f = choice[i];
    // A predicted point whose found star prefers another predicted point gets no pair. Pairs come
    // out in predicted order.
    if (f >= 0 && partner[f] == static_cast<int>(i)) pairs.push_back({static_cast<int>(i), f});
  }
  return pairs;
}

}  // namespace qv

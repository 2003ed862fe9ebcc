/*
 * Builds a compressed cell index. The constructor finds the points' bounding box, sizes the cells,
 * then counting-sorts the point indices by cell. ForEachWithin scans only the cells that its
 * square around a centre covers, through CellX and CellY, which clamp places into the grid.
 */
#include "movers/detection_grid.h"

#include <algorithm>
#include <cmath>

namespace qv::movers {

namespace {
// A grid larger than this many cells a side takes coarser cells: a frame with a stray far
// detection must not cost memory without end.
constexpr int kMostCellsPerSide = 4096;
}  // namespace

DetectionGrid::DetectionGrid(const std::vector<PlanePoint>& points, double cell_arcsec)
    : points_(points), cell_(cell_arcsec) {
  if (points.empty()) return;
  double xi1 = points[0].xi, eta1 = points[0].eta;
  xi0_ = xi1;
  eta0_ = eta1;
  for (const PlanePoint& p : points) {
    xi0_ = std::min(xi0_, p.xi);
    eta0_ = std::min(eta0_, p.eta);
    xi1 = std::max(xi1, p.xi);
    eta1 = std::max(eta1, p.eta);
  }
  // Caps each side at 4097 cells. For example, points spanning 100 arcsec with 4 arcsec cells give
  // nx_ = 26.
  cell_ = std::max({cell_, (xi1 - xi0_) / kMostCellsPerSide, (eta1 - eta0_) / kMostCellsPerSide});
  nx_ = static_cast<int>((xi1 - xi0_) / cell_) + 1;
  ny_ = static_cast<int>((eta1 - eta0_) / cell_) + 1;
  start_.assign(static_cast<std::size_t>(nx_) * ny_ + 1, 0);
  std::vector<int> cellOf(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    cellOf[i] = CellY(points[i].eta) * nx_ + CellX(points[i].xi);
    ++start_[cellOf[i] + 1];
  }
  // Prefix sums turn per-cell counts into offsets, so cell c owns order_[start_[c]] up to
  // order_[start_[c+1]].
  for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
  order_.resize(points.size());
  std::vector<int> fill(start_.begin(), start_.end() - 1);
  for (std::size_t i = 0; i < points.size(); ++i) order_[fill[cellOf[i]]++] = static_cast<int>(i);
}

int DetectionGrid::CellX(double xi) const {
  // The clamp maps places outside the bounding box to the edge cells, so a query reaching beyond
  // the points still indexes inside start_.
  return std::clamp(static_cast<int>(std::floor((xi - xi0_) / cell_)), 0, nx_ - 1);
}

int DetectionGrid::CellY(double eta) const {
  return std::clamp(static_cast<int>(std::floor((eta - eta0_) / cell_)), 0, ny_ - 1);
}

}  // namespace qv::movers

// The detections of one frame sorted into square cells of the sky's tangent plane, so that the
// detections near a place are found by looking at a few cells instead of all of them: the
// linking of a night asks this millions of times.
#pragma once

#include <vector>

namespace qv::movers {

// A place on the night's tangent plane (arcseconds).
struct PlanePoint {
  double xi = 0, eta = 0;
};

class DetectionGrid {
 public:
  // The grid of `points` with cells of `cell_arcsec` a side (> 0).
  DetectionGrid(const std::vector<PlanePoint>& points, double cell_arcsec);

  // Calls visit(index) for every point within `radius_arcsec` of `centre` (indices into the
  // points given).
  template <typename Visit>
  void ForEachWithin(PlanePoint centre, double radius_arcsec, Visit&& visit) const {
    if (points_.empty()) return;
    const int x0 = CellX(centre.xi - radius_arcsec), x1 = CellX(centre.xi + radius_arcsec);
    const int y0 = CellY(centre.eta - radius_arcsec), y1 = CellY(centre.eta + radius_arcsec);
    const double r2 = radius_arcsec * radius_arcsec;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const int cell = y * nx_ + x;
        for (int k = start_[cell]; k < start_[cell + 1]; ++k) {
          const int i = order_[k];
          const double dx = points_[i].xi - centre.xi, dy = points_[i].eta - centre.eta;
          if (dx * dx + dy * dy <= r2) visit(i);
        }
      }
    }
  }

 private:
  int CellX(double xi) const;
  int CellY(double eta) const;

  std::vector<PlanePoint> points_;
  double cell_ = 1, xi0_ = 0, eta0_ = 0;
  int nx_ = 1, ny_ = 1;
  std::vector<int> start_;  // per cell, where its points begin in order_ (one more at the end)
  std::vector<int> order_;  // point indices, cell by cell
};

}  // namespace qv::movers

// Pairing of predicted star positions with the stars found on a frame: each prediction with
// the nearest found star within a radius, when no other prediction lies nearer to that star.
#pragma once

#include <vector>

namespace qv {

struct PixelPoint {
  double x = 0.0, y = 0.0;
};

struct PointPair {
  int predicted = 0;  // index into the predicted positions
  int found = 0;      // index into the found positions
};

// Found positions in square cells, for looking up the neighbours of a point.
class PointGrid {
 public:
  // Cells are at least minCellSize wide, and wide enough to hold about one point each.
  PointGrid(const std::vector<PixelPoint>& points, double minCellSize);

  // Index of the point nearest to (x, y) within radius (no larger than the cell size), or -1.
  int Nearest(double x, double y, double radius) const;

  const std::vector<PixelPoint>& points() const { return points_; }

 private:
  std::vector<PixelPoint> points_;
  double cellSize_ = 1.0;
  double xMin_ = 0.0, yMin_ = 0.0;
  int columns_ = 1, rows_ = 1;
  std::vector<int> cellStart_;  // points of cell c: order_[cellStart_[c] .. cellStart_[c+1])
  std::vector<int> order_;
};

// Pairs every predicted position with its nearest found point within radius (pixels), and
// keeps a pair only when the found point has no nearer prediction: two stars that are close
// together never share one partner. The grid's cells must be at least radius wide.
std::vector<PointPair> PairMutualNearest(const std::vector<PixelPoint>& predicted,
                                         const PointGrid& found, double radius);

}  // namespace qv

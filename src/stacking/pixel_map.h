// Where the pixels of the stack's grid fall on a frame. The exact mapping (through two plates
// and the object's motion) costs a plate inversion a pixel; it is evaluated on a coarse grid of
// nodes and interpolated between them, which for plates that bend smoothly over the frame
// keeps the place to far below a thousandth of a pixel at a tiny share of the cost.
#pragma once

#include <functional>
#include <vector>

namespace qv {

// The frame's pixel place (fx, fy) of the stack's pixel (x, y); false where there is none.
// Pixels count from 1 as everywhere: x = 1..cols from the left, y = 1..rows from the top.
using PixelMapping = std::function<bool(double x, double y, double& fx, double& fy)>;

// Nodes this many pixels apart.
inline constexpr int kPixelMapStep = 32;

class PixelMap {
 public:
  PixelMap() = default;
  // The mapping of a stack of cols x rows pixels, sampled every `step` pixels.
  PixelMap(int cols, int rows, const PixelMapping& mapping, int step = kPixelMapStep);
  // A mapping that moves every pixel by (dx, dy): the frame's place is (x + dx, y + dy).
  static PixelMap Shift(int cols, int rows, double dx, double dy);

  // The frame's place of stack pixel (x, y) and the area on the frame that one stack pixel
  // covers (the Jacobian's determinant); false where a node around it had no place.
  bool At(double x, double y, double& fx, double& fy, double& area) const;

  // Along row y, the stretch of the cell `cell` (x from 1 + cell * step to the next cell's
  // start, or the last column): the frame's place at its first pixel, the step of that place
  // from one pixel to the next, and the area; false where a node around it had no place.
  // Within a cell the interpolated place moves linearly along a row.
  struct Stretch {
    int x0 = 1, x1 = 0;
    double fx = 0, fy = 0, dfx = 0, dfy = 0, area = 1;
  };
  bool RowStretch(double y, int cell, Stretch& stretch) const;
  int cells() const { return nodesX_ - 1; }

  int cols() const { return cols_; }
  int rows() const { return rows_; }

 private:
  int cols_ = 0, rows_ = 0, step_ = kPixelMapStep;
  int nodesX_ = 0, nodesY_ = 0;
  std::vector<double> fx_, fy_;
  std::vector<char> valid_;
};

}  // namespace qv

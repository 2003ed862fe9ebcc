/*
 * Samples a stack-to-frame mapping once, at nodes `step` pixels apart, and answers places between
 * them by bilinear interpolation of the four nodes around. RowStretch turns one cell of a row into
 * a start place and a constant per-pixel step for a caller to walk. A node without a place makes
 * every cell touching it answer false.
 */
#include "stacking/pixel_map.h"

#include <algorithm>
#include <cmath>

namespace qv {

PixelMap::PixelMap(int cols, int rows, const PixelMapping& mapping, int step)
    : cols_(cols), rows_(rows), step_(std::max(1, step)) {
  // Nodes at x = 1, 1 + step, ... up to the first at or beyond the last column.
  nodesX_ = (cols_ - 1 + step_ - 1) / step_ + 1 + 1;
  // Example: cols 100 and step 32 give (99 + 31) / 32 + 2 = 6 nodes, at x = 1 to 161, so the far
  // end of the last column's cell, x = 129, still has a node.
  nodesY_ = (rows_ - 1 + step_ - 1) / step_ + 1 + 1;
  fx_.assign(static_cast<std::size_t>(nodesX_) * nodesY_, 0.0);
  fy_.assign(fx_.size(), 0.0);
  valid_.assign(fx_.size(), 0);
  for (int j = 0; j < nodesY_; ++j)
    for (int i = 0; i < nodesX_; ++i) {
      const std::size_t k = static_cast<std::size_t>(j) * nodesX_ + i;
      valid_[k] = mapping(1.0 + i * step_, 1.0 + j * step_, fx_[k], fy_[k]) ? 1 : 0;
    }
}

PixelMap PixelMap::Shift(int cols, int rows, double dx, double dy) {
  return PixelMap(cols, rows, [dx, dy](double x, double y, double& fx, double& fy) {
    fx = x + dx;
    fy = y + dy;
    return true;
  });
}

bool PixelMap::At(double x, double y, double& fx, double& fy, double& area) const {
  if (nodesX_ < 2 || nodesY_ < 2) return false;
  const double u = (x - 1.0) / step_, v = (y - 1.0) / step_;
  // Clamping keeps the first or last cell for places before the first node or past the final one,
  // where s or t leaves 0..1 and the blend extrapolates.
  const int i = std::clamp(static_cast<int>(std::floor(u)), 0, nodesX_ - 2);
  const int j = std::clamp(static_cast<int>(std::floor(v)), 0, nodesY_ - 2);
  const std::size_t k00 = static_cast<std::size_t>(j) * nodesX_ + i, k10 = k00 + 1, k01 = k00 + nodesX_,
                    k11 = k01 + 1;
  if (!valid_[k00] || !valid_[k10] || !valid_[k01] || !valid_[k11]) return false;
  const double s = u - i, t = v - j;
  const auto blend = [&](const std::vector<double>& f) {
    return (1 - s) * (1 - t) * f[k00] + s * (1 - t) * f[k10] + (1 - s) * t * f[k01] + s * t * f[k11];
  };
  fx = blend(fx_);
  fy = blend(fy_);
  // The cell's mean Jacobian: the frame's pixels one stack pixel covers.
  const double dxdu = ((fx_[k10] - fx_[k00]) + (fx_[k11] - fx_[k01])) / (2.0 * step_);
  const double dxdv = ((fx_[k01] - fx_[k00]) + (fx_[k11] - fx_[k10])) / (2.0 * step_);
  const double dydu = ((fy_[k10] - fy_[k00]) + (fy_[k11] - fy_[k01])) / (2.0 * step_);
  const double dydv = ((fy_[k01] - fy_[k00]) + (fy_[k11] - fy_[k10])) / (2.0 * step_);
  // For Shift each fx difference along u is the step itself and along v zero, so dxdu = dydv = 1,
  // dxdv = dydu = 0 and area = 1.
  area = std::fabs(dxdu * dydv - dxdv * dydu);
  return true;
}

bool PixelMap::RowStretch(double y, int cell, Stretch& stretch) const {
  stretch.x0 = 1 + cell * step_;
  stretch.x1 = std::min(cols_, stretch.x0 + step_ - 1);
  if (stretch.x0 > cols_) return false;
  double fx1 = 0, fy1 = 0, area = 1;
  if (!At(stretch.x0, y, stretch.fx, stretch.fy, stretch.area) || !At(stretch.x0 + step_, y, fx1, fy1, area)) {
    // The far end may lie past the last node; its own cell then gives the step.
    if (!At(stretch.x0, y, stretch.fx, stretch.fy, stretch.area)) return false;
    double fxm = 0, fym = 0;
    // Within a cell a row's place is linear in x, so the one-pixel difference equals the per-pixel
    // step.
    if (!At(stretch.x0 + 1, y, fxm, fym, area)) return false;
    stretch.dfx = fxm - stretch.fx;
    stretch.dfy = fym - stretch.fy;
    return true;
  }
  stretch.dfx = (fx1 - stretch.fx) / step_;
  stretch.dfy = (fy1 - stretch.fy) / step_;
  return true;
}

}  // namespace qv

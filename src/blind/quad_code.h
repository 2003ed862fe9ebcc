// The geometric code of a group of four stars: the six distances between them, sorted and
// divided by the largest. The five ratios do not change when the group is turned, scaled or
// seen mirror-reversed, so the same four stars give the same code on a frame of any
// orientation and scale and on the sky.
#pragma once

#include <array>

namespace qv {

inline constexpr int kQuadCodeSize = 5;

using QuadCode = std::array<double, kQuadCodeSize>;

// A point of a group: pixel coordinates on a frame, or standard coordinates on the sky.
struct QuadPoint {
  double x = 0.0, y = 0.0;
};

// The code of four points, and their largest distance in `diameter`. False when the group is
// too flat or crowded to be told apart reliably: two of its points closer than a tenth of
// its diameter, whose ratios a small error of position would change too much.
bool QuadCodeOf(const std::array<QuadPoint, 4>& points, QuadCode& code, double& diameter);

}  // namespace qv

#include "blind/quad_code.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The smallest distance of a group, as a share of its diameter.
constexpr double kMinSpacingShare = 0.1;

}  // namespace

bool QuadCodeOf(const std::array<QuadPoint, 4>& points, QuadCode& code, double& diameter) {
  std::array<double, 6> distances{};
  int n = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      distances[n++] = std::hypot(points[i].x - points[j].x, points[i].y - points[j].y);
  std::sort(distances.begin(), distances.end());
  diameter = distances[5];
  if (!(diameter > 0.0) || distances[0] < kMinSpacingShare * diameter) return false;
  for (int k = 0; k < kQuadCodeSize; ++k) code[k] = distances[k] / diameter;
  return true;
}

}  // namespace qv

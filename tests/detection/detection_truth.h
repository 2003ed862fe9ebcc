// Comparing what the detection found with the truth a synthetic frame was rendered from.
#pragma once

#include <cmath>
#include <vector>

#include "detection/star_detection.h"
#include "support/synthetic_star_frame.h"

namespace qv::test {

// The detected star nearest to (x, y) within `radius` pixels, or nullptr.
inline const DetectedStar* NearestStar(const StarDetection& found, double x, double y, double radius) {
  const DetectedStar* nearest = nullptr;
  double best = radius;
  for (const DetectedStar& star : found.stars) {
    const double d = std::hypot(star.x - x, star.y - y);
    if (d <= best) {
      best = d;
      nearest = &star;
    }
  }
  return nearest;
}

// How many of the true stars were found within `radius` pixels.
inline int FoundCount(const StarDetection& found, const std::vector<SyntheticStar>& truth, double radius) {
  int count = 0;
  for (const SyntheticStar& star : truth) count += NearestStar(found, star.x, star.y, radius) != nullptr;
  return count;
}

// A grid of `perSide` x `perSide` stars of one flux, each shifted by a random part of a
// pixel, spread over the frame with `spacing` pixels between them.
inline std::vector<SyntheticStar> StarGrid(int perSide, double spacing, double flux, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> fraction(0.0, 1.0);
  std::vector<SyntheticStar> stars;
  for (int i = 0; i < perSide; ++i) {
    for (int j = 0; j < perSide; ++j) {
      stars.push_back({spacing * (i + 0.5) + fraction(random), spacing * (j + 0.5) + fraction(random), flux});
    }
  }
  return stars;
}

}  // namespace qv::test

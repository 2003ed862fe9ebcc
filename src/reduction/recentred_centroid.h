// The centroid of a star with the measuring box moved onto it: a box placed off the star
// clips the wings on one side and pulls the centroid towards the box centre.
#pragma once

#include <cstdint>

#include "core/pixel_source.h"

namespace qv {

// The box centre may move within these limits (pixels, inclusive).
struct BoxCentreLimits {
  int xMin, xMax, yMin, yMax;
};

// Most re-measurements after the first centroid, and the movement of the centroid below
// which it counts as settled (pixels).
inline constexpr int kMaxRecentring = 5;
inline constexpr double kRecentringTolerance = 0.05;

// Centeroid (centroid.h) of the box (X +- dX, Y +- dY); then, while the centroid moved by
// more than kRecentringTolerance in either axis and at most kMaxRecentring times, the box
// centre is put on the pixel nearest the centroid (kept within `limits`) and the centroid
// measured again. Returned: X, Y the final box centre; xc, yc, S, N as Centeroid gives them
// for that box.
void RecentredCenteroid(const PixelSource& image, int& X, int& Y, int dX, int dY, float Bk,
                        std::uint16_t displayBackground, const BoxCentreLimits& limits,
                        double& xc, double& yc, double& S, int& N);

}  // namespace qv

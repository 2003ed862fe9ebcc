/*
 * Measures a star's centroid, then repeatedly moves the box onto the pixel nearest that centroid
 * and measures again, returning the last box with its own centroid.
 */
#include "reduction/recentred_centroid.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numeric.h"
#include "reduction/centroid.h"

namespace qv {

void RecentredCenteroid(const PixelSource& image, int& X, int& Y, int dX, int dY, float Bk,
                        std::uint16_t displayBackground, const BoxCentreLimits& limits,
                        double& xc, double& yc, double& S, int& N) {
  Centeroid(image, X, Y, dX, dY, Bk, displayBackground, xc, yc, S, N);
  for (int pass = 0; pass < kMaxRecentring; ++pass) {
    // A centroid without signal (the box centre itself) or not a number gives no direction.
    if (!(S > 0.0) || !std::isfinite(xc) || !std::isfinite(yc)) return;
    // The max keeps clamp's range valid when the limits are inverted, and then the centre pins to
    // xMin. A centroid at 12.6 puts the box centre at 13.
    const int newX = std::clamp(static_cast<int>(Round(xc)), limits.xMin, std::max(limits.xMin, limits.xMax));
    const int newY = std::clamp(static_cast<int>(Round(yc)), limits.yMin, std::max(limits.yMin, limits.yMax));
    if (newX == X && newY == Y) return;  // the same box gives the same centroid
    double nx = 0.0;
    double ny = 0.0;
    double nS = 0.0;
    int nN = 0;
    Centeroid(image, newX, newY, dX, dY, Bk, displayBackground, nx, ny, nS, nN);
    // Settling compares the two centroids, but the new box is kept either way, so the returned X,
    // Y and xc, yc, S, N all belong to one box.
    const bool settled = std::abs(nx - xc) <= kRecentringTolerance && std::abs(ny - yc) <= kRecentringTolerance;
    X = newX;
    Y = newY;
    xc = nx;
    yc = ny;
    S = nS;
    N = nN;
    if (settled) return;
  }
}

}  // namespace qv

#include "astrometry/solve_hint.h"

#include <algorithm>
#include <cmath>

#include "core/angle_units.h"

namespace qv {

namespace {

// Room beyond the strict bound, for the curvature of large fields and the stars on the edge
// whose images still count.
constexpr double kRegionMargin = 1.05;

}  // namespace

SkyRegion CatalogueRegionFor(const SolveHint& hint, int cols, int rows) {
  // The largest scale the hint allows (degrees per pixel).
  const double scale_deg = hint.arcsecPerPixel * (1.0 + hint.scaleTolerance) / kArcsecPerDeg;
  const double halfDiagonal_deg = 0.5 * std::hypot(cols, rows) * scale_deg;
  const double fieldWidth_deg = std::max(cols, rows) * scale_deg;
  const double radius = (halfDiagonal_deg + fieldWidth_deg) * kRegionMargin;
  return {hint.ra, hint.de, std::min(radius, 90.0)};
}

}  // namespace qv

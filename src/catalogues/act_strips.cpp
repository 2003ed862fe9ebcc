/*
 * Works out which half-hour RA strips of the ACT catalogue a field needs and names their files.
 * ACTRegions gives an RA window, and ActStripsForWindow walks it in half-hour steps, wrapping past
 * 24 h.
 */
#include "catalogues/act_strips.h"

#include <cmath>

#include "core/angle_units.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

constexpr double kHalfFieldDivisor = 1.9;
constexpr double kStripHours = 0.5;
constexpr int kStrips = 48;
// After the last strip (23.5 h) the next is 0 h.
constexpr double kLastStripStart = 23.9;

}  // namespace

void ACTRegions(double ra, double de, double fieldW, double fieldH, double& raStart,
                double& raEnd) {
  raStart = 0.0;
  raEnd = 24.0;
  const double farthestDe = std::fabs(de) + fieldH / kHalfFieldDivisor;
  if (farthestDe >= 90.0) return;
  const double halfWidthHours = fieldW / std::cos(farthestDe * kDegToRad) / 15.0 / kHalfFieldDivisor;
  if (!(halfWidthHours < 12.0)) return;
  // Take ra 12, de 30 and a 2 x 2 degree field. farthestDe is about 31.05 and the half width about
  // 0.082 h. The window is then 11.5 to about 12.08, which covers strips 11.5 and 12.0.
  raStart = ra - halfWidthHours;
  if (raStart < 0.0) raStart += 24.0;
  raEnd = ra + halfWidthHours;
  if (raEnd > 24.0) raEnd -= 24.0;
  raStart = std::floor(raStart / kStripHours) * kStripHours;
  if (raEnd < raStart) raEnd += 24.0;
}

std::vector<ActStrip> ActStripsForWindow(double raStart, double raEnd) {
  std::vector<ActStrip> strips;
  double strip = raStart;
  // Each strip at most once, even for a window that is not what ACTRegions gives.
  for (int visited = 0; visited <= kStrips && !(strip > raEnd); ++visited) {
    if (strip < raEnd) strips.push_back({strip, raEnd});
    strip += kStripHours;
    // Any start above 23.9 is past the last strip (23.5). The walk restarts at 0 h and raEnd drops
    // by 24 to stay on the same scale.
    if (strip > kLastStripStart) {
      strip = 0.0;
      raEnd -= 24.0;
    }
  }
  return strips;
}

std::string ActStripFile(double stripRa) {
  const std::int64_t hhmm = Round(static_cast<double>(Trunc(stripRa)) * 100.0 + Frac(stripRa) * 60.0);
  return "DATA1/ACT" + ZeroPadInt(hhmm, 4) + ".DAT";
}

}  // namespace qv

/*
 * Keeps the measurement table ObjInfo. StartChart empties it and sets entry 0 from the chart
 * centre, and AddStar then appends reference stars, each with its pixel offset from the entry
 * before it, so a star added first is offset from entry 0. RemoveStar and RebuildOffsets keep that
 * chain of offsets, either by merging a removed star's offset into the next star's or by
 * recomputing the offsets from the measured positions x, y. CarryToImageEpoch fills RaObs/DeObs
 * for the fit at the image's date.
 */
#include "reduction/objects_info.h"

#include <cmath>

#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"
#include "reduction/position_propagation.h"

namespace qv {

ObjectsInfoType ObjInfo;

namespace {
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerJulianYear = 365.25;
}  // namespace

void ObjectsInfoType::StartChart(double centreRa, double centreDe, int centreX, int centreY) {
  No = 0;
  Designation[0] = "Center         ";
  Ra[0] = centreRa;
  De[0] = centreDe;
  x0[0] = centreX;
  y0[0] = centreY;
  x[0] = centreX;
  y[0] = centreY;
}

bool ObjectsInfoType::AddStar(const SelectedStar& star, double chartToImage) {
  if (No >= kMaxReferenceStars) return false;
  const int i = ++No;
  Designation[i] = LimitLength(star.designation, kStringVectorLength);
  Ra[i] = star.ra;
  De[i] = star.de;
  pmRa[i] = star.pmRa;
  pmDe[i] = star.pmDe;
  mag[i] = star.mag;
  x0[i] = star.chartX;
  y0[i] = star.chartY;
  x[i] = star.chartX;
  y[i] = star.chartY;
  // The offset is the step in chart pixels scaled to image pixels. For example, x0 100 then 160
  // with chartToImage 1.5 gives dx = 90.
  dx[i] = static_cast<std::int32_t>(Round((x0[i] - x0[i - 1]) * chartToImage));
  dy[i] = static_cast<std::int32_t>(Round((y0[i] - y0[i - 1]) * chartToImage));
  return true;
}

void ObjectsInfoType::RemoveStar(int i) {
  if (i < 1 || i > No) return;
  if (i < No) {
    // The offsets add up along the chain: with dx[i] = 30 and dx[i+1] = 20, the next star becomes
    // 50 from star i-1, which is the place it keeps once star i is gone.
    dx[i + 1] += dx[i];
    dy[i + 1] += dy[i];
  }
  // Entries i+1 .. No move down one place; the object's entry No+1 follows them.
  for (int k = i; k < No; ++k) {
    Designation[k] = Designation[k + 1];
    x0[k] = x0[k + 1];
    y0[k] = y0[k + 1];
    dx[k] = dx[k + 1];
    dy[k] = dy[k + 1];
    x[k] = x[k + 1];
    y[k] = y[k + 1];
    Ra[k] = Ra[k + 1];
    De[k] = De[k + 1];
    RaObs[k] = RaObs[k + 1];
    DeObs[k] = DeObs[k + 1];
    pmRa[k] = pmRa[k + 1];
    pmDe[k] = pmDe[k + 1];
    mag[k] = mag[k + 1];
    magObs[k] = magObs[k + 1];
    Intens[k] = Intens[k + 1];
  }
  --No;
}

void ObjectsInfoType::RebuildOffsets() {
  if (No < 1) return;
  const int object = No + 1;
  dx[1] = static_cast<std::int32_t>(Round(x[1] - x[object]));
  dy[1] = static_cast<std::int32_t>(Round(y[1] - y[object]));
  for (int i = 2; i <= No; ++i) {
    dx[i] = static_cast<std::int32_t>(Round(x[i] - x[i - 1]));
    dy[i] = static_cast<std::int32_t>(Round(y[i] - y[i - 1]));
  }
}

void ObjectsInfoType::CarryToImageEpoch(double imageJD, int cols, int rows) {
  // Julian years from J2000.0: JD 2451545.0 + 365.25 gives 2001.0.
  const double epoch = (imageJD - kJ2000) / kDaysPerJulianYear + 2000.0;
  for (int i = 0; i <= No + 1 && i <= maxObj; ++i) {
    RaObs[i] = Ra[i];
    DeObs[i] = De[i];
  }
  for (int i = 1; i <= No; ++i) {
    // Stars whose proper motion holds the sentinel (for example -1000) keep their catalogue
    // position.
    if (std::fabs(pmRa[i]) >= kNoProperMotion || std::fabs(pmDe[i]) >= kNoProperMotion) continue;
    // PosEpoch changes all these arguments in place. Passing copies leaves pmRa/pmDe at epoch
    // 2000.0, with parallax and radial motion taken as zero.
    float parallax = 0, properRa = pmRa[i], properDe = pmDe[i], radial = 0;
    PosEpoch(2000.0, epoch, RaObs[i], DeObs[i], parallax, properRa, properDe, radial);
  }
  x[0] = cols / 2.0;
  y[0] = rows / 2.0;
}

}  // namespace qv

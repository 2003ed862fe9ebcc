#include "reduction/reduce_data.h"

#include <cmath>

#include "core/angle_units.h"
#include "reduction/plate_constants.h"

namespace qv {

void PositionResidual(double RaComputed, double DeComputed, double RaCatalogue,
                      double DeCatalogue, double& dRa_arcsec, double& dDe_arcsec) {
  double dRa_hours = RaComputed - RaCatalogue;
  // A star just east of 0 h may be computed just under 24 h, or the other way round.
  if (dRa_hours > 12.0) dRa_hours -= 24.0;
  if (dRa_hours < -12.0) dRa_hours += 24.0;
  dRa_arcsec = dRa_hours * kArcsecPerHour * std::cos(DeComputed * kDegToRad);
  dDe_arcsec = (DeComputed - DeCatalogue) * kArcsecPerDeg;
}

namespace {

bool WithinLimit(double RaComputed, double DeComputed, double RaCatalogue, double DeCatalogue,
                 double limit) {
  double dRa = 0.0;
  double dDe = 0.0;
  PositionResidual(RaComputed, DeComputed, RaCatalogue, DeCatalogue, dRa, dDe);
  return std::abs(dRa) < limit && std::abs(dDe) < limit;
}

}  // namespace

bool ReduceData(int No, Vector x, Vector y, float maxErr, BoolVector& use, Vector& Ra,
                Vector& De, int& count, MeasureInfoType& info) {
  count = 0;
  if (No < 0 || No + 1 > maxObj) return false;
  for (int i = 1; i <= No + 1; ++i) use[i] = true;
  const Vector RaCat = Ra;
  const Vector DeCat = De;

  MeasureInfoType allStars = info;
  if (!PlateConst(No, x, y, use, Ra, De, allStars)) return false;
  const Vector RaAll = Ra;
  const Vector DeAll = De;

  for (int i = 1; i <= No; ++i) {
    use[i] = WithinLimit(Ra[i], De[i], RaCat[i], DeCat[i], maxErr);
    if (use[i]) ++count;
  }

  bool cleaned = false;
  MeasureInfoType cleanedFit = info;
  if (count >= 4) {
    Ra = RaCat;
    De = DeCat;
    cleaned = PlateConst(No, x, y, use, Ra, De, cleanedFit);
    if (cleaned) {
      bool readmitted = false;
      for (int i = 1; i <= No; ++i) {
        if (!use[i] && WithinLimit(Ra[i], De[i], RaCat[i], DeCat[i], 0.5 * maxErr)) {
          use[i] = true;
          readmitted = true;
        }
      }
      if (readmitted) {
        Ra = RaCat;
        De = DeCat;
        cleaned = PlateConst(No, x, y, use, Ra, De, cleanedFit);
      }
    }
  }

  // Too few stars within the limit, or stars within it that cannot determine the constants
  // alone (five on a cross parallel to the pixel axes leave the cross terms open): the fit
  // with all stars stands. Both fits started from a copy of info, so gamma passes through.
  if (cleaned) {
    info = cleanedFit;
  } else {
    for (int i = 1; i <= No + 1; ++i) use[i] = true;
    Ra = RaAll;
    De = DeAll;
    info = allStars;
  }
  return true;
}

}  // namespace qv

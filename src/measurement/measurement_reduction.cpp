/*
 * Reduces a measured frame: it carries the catalogue places to the frame's epoch, predicts the
 * object's place from elements when valid ones are given, solves the plate with ReduceData, and
 * fills a ReductionSummary with residuals and their means and, on request, the photometry. Table
 * arrays run from index 1 to No for the reference stars, and index No + 1 holds the object.
 */
#include "measurement/measurement_reduction.h"

#include <cmath>

#include "ephem/calendar.h"
#include "core/angle_units.h"
#include "reduction/photometry.h"
#include "reduction/reduce_data.h"
#include "ephem/constants.h"

namespace qv {

namespace {

// Written into plate.gamma; the Information command tests gamma > 0 to show photometry.
constexpr double kNoPhotometry = -10.0;

// The mean of |values[i]| over the used entries 1..No, and 0 when none is used. Example: with
// entries 1 and 3 used, holding -0.2 and 0.4, the mean is 0.3.
void MeanAbsolute(int No, const BoolVector& use, const auto& values, double& mean) {
  double sum = 0.0;
  int n = 0;
  for (int i = 1; i <= No; ++i) {
    if (!use[i]) continue;
    sum += std::abs(static_cast<double>(values[i]));
    ++n;
  }
  mean = n > 0 ? sum / n : 0.0;
}

}  // namespace

// The seconds are left out here, unlike in ImageTimeJD.
double ImageEpochJD(const ImageDateTime& date) {
  return JulianDate(date.Year, date.Month, date.Day, date.Hour, date.Min);
}

double ImageTimeJD(const ImageDateTime& date) {
  return JulianDate(date.Year, date.Month, date.Day, date.Hour, date.Min + date.Sec / 60.0);
}

bool PredictedPosition(const ReductionInput& input, double& ra_hours, double& de_deg) {
  double ra = 0, dec = 0, r = 0, delta = 0;
  float elongation = 0, magnitude = 0;
  // The prediction runs on a copy of the elements, so input.elements is left as it was.
  OrbitType elements = *input.elements;
  // The UT of the frame plus DeltaT, turned from seconds into days.
  const double jd = ImageTimeJD(input.date) + input.DeltaT / kSecondsPerDay;
  if (!elements.TopocentricPos(jd, input.Long * kDegToRad, input.Lat * kDegToRad, input.Height, input.DeltaT, ra, dec, r,
                               delta, elongation, magnitude)) {
    return false;
  }
  ra_hours = ra / kHoursToRad;
  de_deg = dec / kDegToRad;
  return true;
}

ReductionSummary ReduceMeasurement(ObjectsInfoType& table, const ReductionInput& input,
                                   MeasureInfoType& plate) {
  ReductionSummary summary;
  summary.photometry = input.photometry;
  const int No = table.No;
  const int object = No + 1;

  table.CarryToImageEpoch(ImageEpochJD(input.date), input.cols, input.rows);
  // These are the catalogue places at the frame's epoch. The residuals below compare what
  // ReduceData leaves in RaObs and DeObs with these copies.
  const Vector RaCat = table.RaObs;
  const Vector DeCat = table.DeObs;

  if (input.elements != nullptr && input.elements->Valid) {
    // objectResiduals is true only when the prediction succeeded.
    summary.objectResiduals = PredictedPosition(input, table.Ra[object], table.De[object]);
  }

  int count = 0;
  if (!ReduceData(No, table.x, table.y, input.maxPosErr, summary.posUse, table.RaObs, table.DeObs, count,
                  plate)) {
    // When no plate is found, the summary leaves plateDetermined false, with no residuals and no
    // photometry.
    return summary;
  }
  summary.plateDetermined = true;
  // Example: with No = 6 and count = 3, this is true; with 3 stars or fewer it is never true.
  summary.fewStarsWithinLimit = No > 3 && count < 4;

  for (int i = 1; i <= No; ++i) {
    PositionResidual(table.RaObs[i], table.DeObs[i], RaCat[i], DeCat[i], summary.dRa[i], summary.dDe[i]);
  }
  if (summary.objectResiduals) {
    PositionResidual(table.RaObs[object], table.DeObs[object], table.Ra[object], table.De[object],
                     summary.dRa[object], summary.dDe[object]);
  }
  MeanAbsolute(No, summary.posUse, summary.dRa, summary.meanDRa);
  MeanAbsolute(No, summary.posUse, summary.dDe, summary.meanDDe);

  if (input.photometry) {
    // CalcMag starts from the catalogue magnitudes, so dmag is each star's observed minus
    // catalogue value.
    table.magObs = table.mag;
    int magCount = 0;
    double F = 0.0;
    CalcMag(No, table.Intens, input.maxMagErr, summary.magUse, magCount, table.magObs, F);
    plate.gamma = F;
    for (int i = 1; i <= No; ++i) summary.dmag[i] = table.magObs[i] - table.mag[i];
    MeanAbsolute(No, summary.magUse, summary.dmag, summary.meanDmag);
  } else {
    plate.gamma = kNoPhotometry;
  }
  return summary;
}

}  // namespace qv

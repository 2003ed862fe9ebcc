/*
 * Reduces one measurement. ReduceMeasurement carries the reference stars to the image epoch, keeps
 * their catalogue places, optionally fills in the object's predicted place and fits the plate
 * through ReduceData. It then computes residuals, their means, the object's place error and, with
 * photometry, the magnitudes. Arrays run 1..No for the reference stars, and No+1 is the object.
 * summary.posUse and magUse, set by the fits, choose which stars enter each mean and the error.
 * When the plate fit fails, it returns at once with plateDetermined false and no residuals.
 */
#include "observation/measurement_reduction.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ephem/calendar.h"
#include "images/image_date.h"
#include "observation/place_uncertainty.h"
#include "core/angle_units.h"
#include "reduction/photometry.h"
#include "reduction/reduce_data.h"
#include "ephem/constants.h"

namespace qv {

namespace {

// Stored in plate.gamma when photometry is off; a value not above 0 makes InformationLines leave
// out the photometric lines.
constexpr double kNoPhotometry = -10.0;

// Mean of |values| over the stars flagged in `use`, indices 1..No, or 0 when none are flagged. For
// example, used residuals 0.3 and -0.5 with an unused 2.0 give 0.4.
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

// The terms of the plate constants at pixel (x, y): 1, x, y and, when the cross terms were
// fitted, x y; the pixels taken about `centre` in units of `scale`, so the terms stay near
// -1..1 (the fit's variance factor does not depend on that choice).
std::vector<double> PlateTermsAt(double x, double y, double cx, double cy, double scale, bool crossTerms) {
  const double u = (x - cx) / scale, v = (y - cy) / scale;
  std::vector<double> terms = {1.0, u, v};
  if (crossTerms) terms.push_back(u * v);
  return terms;
}

// The object's place error from its centroid's error and the fit of the reference stars used.
void SetPlaceError(const ObjectsInfoType& table, const MeasureInfoType& plate, ReductionSummary& summary) {
  const int No = table.No;
  // The cross term is counted as fitted whenever c or g is non-zero, so the object's terms match
  // the model of the plate.
  const bool crossTerms = plate.c != 0.0 || plate.g != 0.0;
  double cx = 0.0, cy = 0.0;
  int n = 0;
  for (int i = 1; i <= No; ++i) {
    if (!summary.posUse[i]) continue;
    cx += table.x[i];
    cy += table.y[i];
    ++n;
  }
  // With no star in the fit, rmsRA_arcsec and rmsDec_arcsec keep their zero defaults.
  if (n == 0) return;
  cx /= n;
  cy /= n;
  // The scale starts at 1 and grows to the largest offset of a used star along either axis, so u
  // and v of those stars stay within -1..1 and the division is never by zero.
  double scale = 1.0;
  for (int i = 1; i <= No; ++i)
    if (summary.posUse[i]) scale = std::max({scale, std::fabs(table.x[i] - cx), std::fabs(table.y[i] - cy)});
  std::vector<std::vector<double>> fitted;
  std::vector<double> dRa, dDe;
  for (int i = 1; i <= No; ++i) {
    if (!summary.posUse[i]) continue;
    fitted.push_back(PlateTermsAt(table.x[i], table.y[i], cx, cy, scale, crossTerms));
    dRa.push_back(summary.dRa[i]);
    dDe.push_back(summary.dDe[i]);
  }
  // The object entry comes right after the last reference star.
  const int object = No + 1;
  const double factor =
      FitVarianceFactor(fitted, PlateTermsAt(table.x[object], table.y[object], cx, cy, scale, crossTerms));
  // Arcseconds per pixel: the area of a pixel on the sky (standard coordinates in radians).
  const double arcsecPerPixel = std::sqrt(std::fabs(plate.a * plate.f - plate.b * plate.e)) / kArcsecToRad;
  // A centroid error of 0 or less is taken as 0.5 pixel, which at 2.06 arcsec per pixel is 1.03
  // arcsec.
  const double centroid_arcsec = ObjectCentroidError_px(table.ObjPosErr) * arcsecPerPixel;
  // Without degrees of freedom, a reference star is taken to be placed as well as the object.
  const PlaceError error = CombinedPlaceError(centroid_arcsec, dRa, dDe, static_cast<int>(fitted.front().size()),
                                              factor, centroid_arcsec);
  summary.rmsRA_arcsec = error.ra_arcsec;
  summary.rmsDec_arcsec = error.de_arcsec;
}

}  // namespace

double ObjectCentroidError_px(double error_px) { return error_px > 0.0 ? error_px : kUnknownCentroidError_px; }

double ImageEpochJD(const ImageDateTime& date) {
  return JulianDate(date.Year, date.Month, date.Day, date.Hour, date.Min);
}

double ImageTimeJD(const ImageDateTime& date) {
  return ImageJulianDate(date);
}

bool PredictedPosition(const ReductionInput& input, double& ra_hours, double& de_deg) {
  double ra = 0, dec = 0, r = 0, delta = 0;
  float elongation = 0, magnitude = 0;
  OrbitType elements = *input.elements;
  // Adding DeltaT seconds, turned into days, takes the UT image time to TT for the elements.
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

  // This must come first. The catalogue places saved next are those at the image epoch, and after
  // ReduceData overwrites RaObs and DeObs with plate places, the residuals are taken against these
  // saved copies.
  table.CarryToImageEpoch(ImageEpochJD(input.date), input.cols, input.rows);
  const Vector RaCat = table.RaObs;
  const Vector DeCat = table.DeObs;

  if (input.elements != nullptr && input.elements->Valid) {
    // The predicted place goes into the object's Ra/De entry, which later serves as the reference
    // for its residual.
    summary.objectResiduals = PredictedPosition(input, table.Ra[object], table.De[object]);
  }

  int count = 0;
  if (!ReduceData(No, table.x, table.y, input.maxPosErr, summary.posUse, table.RaObs, table.DeObs, count,
                  plate)) {
    return summary;
  }
  summary.plateDetermined = true;
  // For example, six reference stars with only three inside maxPosErr set the flag, while three
  // stars in all never do.
  summary.fewStarsWithinLimit = No > 3 && count < 4;

  for (int i = 1; i <= No; ++i) {
    // Residuals are computed for every star, rejected ones included; only posUse selects the stars
    // for the means and the place error.
    PositionResidual(table.RaObs[i], table.DeObs[i], RaCat[i], DeCat[i], summary.dRa[i], summary.dDe[i]);
  }
  if (summary.objectResiduals) {
    PositionResidual(table.RaObs[object], table.DeObs[object], table.Ra[object], table.De[object],
                     summary.dRa[object], summary.dDe[object]);
  }
  MeanAbsolute(No, summary.posUse, summary.dRa, summary.meanDRa);
  MeanAbsolute(No, summary.posUse, summary.dDe, summary.meanDDe);
  SetPlaceError(table, plate, summary);

  if (input.photometry) {
    // magObs starts from the catalogue magnitudes and CalcMag overwrites it; the F it returns
    // becomes plate.gamma, the value shown as the contrast index.
    table.magObs = table.mag;
    int magCount = 0;
    double F = 0.0;
    CalcMag(No, table.Intens, input.maxMagErr, summary.magUse, magCount, table.magObs, F);
    plate.gamma = F;
    // dmag is observed minus catalogue magnitude for each star; only the stars in magUse enter the
    // mean.
    for (int i = 1; i <= No; ++i) summary.dmag[i] = table.magObs[i] - table.mag[i];
    MeanAbsolute(No, summary.magUse, summary.dmag, summary.meanDmag);
  } else {
    plate.gamma = kNoPhotometry;
  }
  return summary;
}

}  // namespace qv

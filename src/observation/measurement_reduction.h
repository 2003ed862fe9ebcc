// The reduction that follows the measuring steps: the reference stars carried to the epoch
// of the image, the plate solved, the magnitudes fitted, and the residuals the result table
// and the reports show.
#pragma once

#include "core/shared_types.h"
#include "ephem/orbit_type.h"
#include "images/image_param.h"
#include "reduction/measure_info.h"
#include "reduction/objects_info.h"

namespace qv {

// What the reduction needs besides the table.
struct ReductionInput {
  int cols = 0, rows = 0;     // of the image
  ImageDateTime date;         // mid-exposure, UT
  float maxPosErr = 0;        // arcseconds
  float maxMagErr = 0;        // magnitudes
  float DeltaT = 0;           // TT - UT, seconds
  float Long = 0, Lat = 0, Height = 0;  // degrees (west positive), degrees, metres
  const OrbitType* elements = nullptr;  // valid elements of the object, or null
  bool photometry = false;
};

struct ReductionSummary {
  // False: the reference stars do not determine the plate; nothing below is meaningful and
  // no position may be shown or reported.
  bool plateDetermined = false;
  // More than three reference stars, fewer than four of them within the position limit.
  bool fewStarsWithinLimit = false;
  bool photometry = false;
  // The object's residuals against the position computed from the elements.
  bool objectResiduals = false;
  BoolVector posUse{};  // reference stars in the final plate fit
  BoolVector magUse{};  // reference stars in the final photometric zero point
  Vector dRa{}, dDe{};  // residuals (arcseconds on the sky) of entries 1..No+1
  SingleVector dmag{};  // magObs - mag of the reference stars
  double meanDRa = 0, meanDDe = 0;  // mean |residual| of the stars in the plate fit
  double meanDmag = 0;              // mean |dmag| of the stars in the zero point
  // The 1-sigma random error of the object's place (arcseconds on the sky, right ascension
  // times cos declination): its centroid's error and the plate's error at its place.
  double rmsRA_arcsec = 0, rmsDec_arcsec = 0;
  // Their correlation: a trail measured at a slant errs most along itself, in both at once.
  double rmsCorr = 0;
};

// A place measured on no light above the sky (no width, no S/N): known to about this
// (pixels, 1 sigma per axis).
inline constexpr double kUnknownCentroidError_px = 0.5;

// The object's centroid error (pixels): `error_px`, or kUnknownCentroidError_px when unknown.
double ObjectCentroidError_px(double error_px);

// Julian Date of the image time as the epoch of the reference stars takes it (the seconds
// left out), and with the seconds.
double ImageEpochJD(const ImageDateTime& date);
double ImageTimeJD(const ImageDateTime& date);

// The object's topocentric place from input.elements at the image time (hours, degrees);
// false when the elements give none.
bool PredictedPosition(const ReductionInput& input, double& ra_hours, double& de_deg);

// Given: the table after the measuring steps (x, y of entries 1..No+1, Intens, the catalogue
// data). Returned: RaObs, DeObs of entries 0..No+1 computed from the plate; with photometry
// magObs and plate.gamma, else plate.gamma = -10.0; the plate constants in `plate`; with
// elements, Ra/De of the object entry hold its predicted position.
ReductionSummary ReduceMeasurement(ObjectsInfoType& table, const ReductionInput& input,
                                   MeasureInfoType& plate);

}  // namespace qv

#include "observation/all_stars_reduction.h"

#include <algorithm>
#include <cmath>

#include "astrometry/detected_image_stars.h"
#include "core/median.h"
#include "observation/place_uncertainty.h"
#include "observation/trailed_object.h"
#include "platform/base/cp437.h"
#include "platform/base/numeric.h"
#include "reduction/aperture_photometry.h"
#include "reduction/reduce_data.h"
#include "reduction/standard_coordinates.h"

namespace qv {

namespace {

// The aperture takes this many times the stars' typical width as its radius, within limits
// (pixels), and leaves a gap of kRingGap pixels before the sky ring.
constexpr double kApertureWidths = 1.5;
constexpr double kSmallestAperture = 2.5;
constexpr double kLargestAperture = 20.0;
constexpr double kRingGap = 2.0;
constexpr double kSmallestRingWidth = 4.0;
// The observer's centroid and the detection's place of the same star lie this close
// (pixels); a neighbour lies farther.
constexpr double kSameStar_px = 1.5;

double TypicalWidth(const StarDetection& detection) {
  std::vector<double> widths;
  for (const DetectedStar& star : detection.stars)
    if (!star.saturated && star.fwhm > 0) widths.push_back(star.fwhm);
  return MedianOf(widths);
}

struct Aperture {
  double radius, ringInner, ringOuter;
  ApertureMeasure At(const PixelSource& frame, double x, double y) const {
    return MeasureAperture(frame, x, y, radius, ringInner, ringOuter);
  }
};

Aperture ApertureFor(const StarDetection& detection) {
  const double radius = std::clamp(kApertureWidths * TypicalWidth(detection), kSmallestAperture, kLargestAperture);
  return {radius, radius + kRingGap, radius + kRingGap + std::max(kSmallestRingWidth, radius)};
}

// The linear part of the solution about the frame's centre, as the constants of the
// measuring road give it (standard coordinates about the centre's place).
MeasureInfoType LinearPlate(const SolvedFrame& solved, int cols, int rows, double centreRa, double centreDe) {
  const double cx = cols / 2.0, cy = rows / 2.0;
  const auto standard = [&](double x, double y, double& X, double& Y) {
    double ra = 0, de = 0;
    solved.plate.PixelToSky(x, y, ra, de);
    StdCoordin(centreRa, centreDe, ra, de, X, Y);
  };
  double X0 = 0, Y0 = 0, Xx = 0, Yx = 0, Xy = 0, Yy = 0;
  standard(cx, cy, X0, Y0);
  standard(cx + 1, cy, Xx, Yx);
  standard(cx, cy + 1, Xy, Yy);
  MeasureInfoType plate;
  plate.a = Xx - X0;
  plate.b = Xy - X0;
  plate.e = Yx - Y0;
  plate.f = Yy - Y0;
  plate.d = X0 - plate.a * cx - plate.b * cy;
  plate.h = Y0 - plate.e * cx - plate.f * cy;
  return plate;
}

// What the solution's error at pixel (x, y) follows from: the residuals of the stars used,
// the constants per axis and the fit's variance factor there (unweighted: the weights change
// the variance factor little where the stars are many).
struct PlateErrorTerms {
  std::vector<double> dRa, dDe;
  int constants = 0;
  double factor = 0;
};

PlateErrorTerms PlateErrorTermsAt(const SolvedFrame& solved, double x, double y) {
  const PlateModel& model = solved.plate.model;
  PlateErrorTerms terms;
  terms.constants = ConstantsPerAxis(model.order);
  const auto termsAt = [&](double px, double py) {
    const auto all = PlateTerms((px - model.xCentre) / model.halfSize, (py - model.yCentre) / model.halfSize);
    return std::vector<double>(all.begin(), all.begin() + terms.constants);
  };
  std::vector<std::vector<double>> fitted;
  for (const MatchedReferenceStar& match : solved.matches) {
    if (!match.used) continue;
    fitted.push_back(termsAt(match.x, match.y));
    terms.dRa.push_back(match.dRa);
    terms.dDe.push_back(match.dDe);
  }
  terms.factor = FitVarianceFactor(fitted, termsAt(x, y));
  return terms;
}

// The 1-sigma error of the place of pixel (x, y) measured with a centroid error of
// `error_px`: that error and the solution's error there.
PlaceError ObjectPlaceError(const SolvedFrame& solved, double x, double y, double error_px) {
  const PlateErrorTerms terms = PlateErrorTermsAt(solved, x, y);
  const double centroid_arcsec = ObjectCentroidError_px(error_px) * solved.plate.arcsecPerPixel;
  return CombinedPlaceError(centroid_arcsec, terms.dRa, terms.dDe, terms.constants, terms.factor, centroid_arcsec);
}

// The same for an object measured by the fit of its trail: the fit's covariance through the
// plate, and the solution's error there (the fit's mean error standing for a star's where
// the stars leave no degree of freedom). `correlation` takes that of the two axes.
PlaceError TrailPlaceError(const SolvedFrame& solved, const TrailFitResult& trail, double& correlation) {
  const SkyCovariance fit = CentreCovarianceOnSky(solved.plate, trail);
  const PlateErrorTerms terms = PlateErrorTermsAt(solved, trail.x, trail.y);
  const double starError = std::sqrt(0.5 * (fit.ra_arcsec * fit.ra_arcsec + fit.de_arcsec * fit.de_arcsec));
  const PlaceError plate = CombinedPlaceError(0.0, terms.dRa, terms.dDe, terms.constants, terms.factor, starError);
  PlaceError error;
  error.ra_arcsec = std::hypot(fit.ra_arcsec, plate.ra_arcsec);
  error.de_arcsec = std::hypot(fit.de_arcsec, plate.de_arcsec);
  // The plate's error is taken as uncorrelated: only the fit's share correlates.
  correlation = error.ra_arcsec > 0 && error.de_arcsec > 0
                    ? fit.correlation * fit.ra_arcsec * fit.de_arcsec / (error.ra_arcsec * error.de_arcsec)
                    : 0.0;
  return error;
}

// The object's place from the detection, where the detection found it close to the
// observer's centroid: measured with the estimator of the reference stars. Returns the
// object's centroid error (pixels): the detection's, from its width and S/N, where it has one.
double TakeDetectedPlace(const StarDetection& detection, ObjectsInfoType& t, int object) {
  double error_px = t.ObjPosErr;
  for (const DetectedStar& star : detection.stars) {
    if (std::hypot(star.x - t.x[object], star.y - t.y[object]) <= kSameStar_px) {
      t.x[object] = star.x;
      t.y[object] = star.y;
      const double detected_px = star.saturated ? 0.0 : CentroidError_px(star.fwhm, star.snr);
      if (detected_px > 0) error_px = detected_px;
      break;
    }
  }
  return error_px;
}

// What the aperture gave each matched star: its zero point (catalogue magnitude plus the
// instrumental one), where it could be measured.
struct StarZeroPoints {
  std::vector<double> of;
  std::vector<bool> measured;
};

StarZeroPoints MeasureStarZeroPoints(const PixelSource& frame, const SolvedFrame& solved, const Aperture& aperture,
                                     bool photometry) {
  StarZeroPoints stars;
  stars.of.assign(solved.matches.size(), 0.0);
  stars.measured.assign(solved.matches.size(), false);
  if (!photometry) return stars;
  for (std::size_t i = 0; i < solved.matches.size(); ++i) {
    const MatchedReferenceStar& match = solved.matches[i];
    if (match.saturated) continue;
    const ApertureMeasure measured = aperture.At(frame, match.x, match.y);
    if (!measured.valid || measured.flux <= 0) continue;
    stars.of[i] = solved.catalogue.stars[match.catalogueIndex].record.mag + 2.5 * std::log10(measured.flux);
    stars.measured[i] = true;
  }
  return stars;
}

// The frame's zero point from those of the stars used: the median, then the mean of the
// stars within the magnitude limit `maxMagErr` of it.
double FrameZeroPoint(const std::vector<double>& zeroPoints, double maxMagErr) {
  const double median = MedianOf(zeroPoints);
  std::vector<double> kept;
  for (double zp : zeroPoints)
    if (std::fabs(zp - median) < maxMagErr) kept.push_back(zp);
  if (kept.empty()) return median;
  double sum = 0;
  for (double zp : kept) sum += zp;
  return sum / kept.size();
}

// The light of the whole trail as the aperture holds it of a star of the trail's profile: a
// trail's light is spread far beyond the aperture, a star's mostly within it.
double TrailLightInAperture(const TrailFitResult& trail, double radius) {
  const double sigma2 = trail.shape.sigmaX * trail.shape.sigmaY;
  return trail.flux * (1.0 - std::exp(-radius * radius / (2.0 * sigma2)));
}

// The object's magnitude and the sky's (entry 0) on the zero point; a warning when the
// object's light could not be measured.
void MeasureObjectMagnitude(const PixelSource& frame, const Aperture& aperture, double zeroPoint, bool starsMeasured,
                            const TrailFitResult* trail, ObjectsInfoType& t, int object, ReducedObservation& reduced) {
  ApertureMeasure objectLight = aperture.At(frame, t.x[object], t.y[object]);
  if (trail != nullptr) objectLight.flux = TrailLightInAperture(*trail, aperture.radius);
  if (!starsMeasured || !objectLight.valid || objectLight.flux <= 0) {
    reduced.warnings.push_back("The object's brightness could not be measured:\rno magnitude.");
    t.magObs[object] = 0;
  } else {
    t.magObs[object] = static_cast<float>(zeroPoint - 2.5 * std::log10(objectLight.flux));
  }
  t.Intens[0] = static_cast<float>(objectLight.sky);
  t.magObs[0] = objectLight.sky > 0 ? static_cast<float>(zeroPoint - 2.5 * std::log10(objectLight.sky)) : 0.0f;
}

// The result table's rows: the frame's centre, every matched star with its residuals and
// magnitude difference, the object; and its means.
void FillResultTable(const SolvedFrame& solved, const StarZeroPoints& stars, double zeroPoint,
                     const ObjectsInfoType& t, int object, const ObservationSetup& setup, ReducedObservation& reduced) {
  ReductionSummary& summary = reduced.summary;
  const bool extraDigit = setup.extraDigit;
  reduced.table.header = ResultHeader(setup.photometry);
  ResultEntry centre;
  centre.number = " ";
  centre.ra_hours = t.RaObs[0];
  centre.de_deg = t.DeObs[0];
  centre.x = t.x[0];
  centre.y = t.y[0];
  reduced.table.entries.push_back(ResultLine(centre, setup.photometry, extraDigit));
  std::vector<double> usedDmag;
  int number = 0;
  for (std::size_t i = 0; i < solved.matches.size(); ++i) {
    const MatchedReferenceStar& match = solved.matches[i];
    const FieldStar& star = solved.catalogue.stars[match.catalogueIndex];
    ResultEntry entry;
    entry.number = std::to_string(++number % 10);
    entry.name = star.record.Design;
    entry.ra_hours = star.raAtEpoch;
    entry.de_deg = star.deAtEpoch;
    entry.residual = true;
    entry.used = match.used;
    entry.dRa = match.dRa;
    entry.dDe = match.dDe;
    entry.magnitude = true;
    entry.mag = star.record.mag;
    entry.dmag = stars.measured[i];
    entry.magUsed = stars.measured[i] && match.used && std::fabs(stars.of[i] - zeroPoint) < setup.settings.maxMagErr;
    // Measured minus catalogue magnitude.
    entry.dmagValue = zeroPoint - stars.of[i];
    if (entry.dmag && entry.magUsed) usedDmag.push_back(entry.dmagValue);
    entry.x = match.x;
    entry.y = match.y;
    reduced.table.entries.push_back(ResultLine(entry, setup.photometry, extraDigit));
  }
  ResultEntry objectEntry;
  objectEntry.number = " ";
  objectEntry.name = ObjectName(setup);
  objectEntry.ra_hours = t.RaObs[object];
  objectEntry.de_deg = t.DeObs[object];
  objectEntry.residual = summary.objectResiduals;
  objectEntry.dRa = summary.dRa[object];
  objectEntry.dDe = summary.dDe[object];
  objectEntry.magnitude = true;
  objectEntry.mag = t.magObs[object];
  objectEntry.x = t.x[object];
  objectEntry.y = t.y[object];
  reduced.table.entries.push_back(ResultLine(objectEntry, setup.photometry, extraDigit));
  summary.meanDmag = MeanAbsolute(usedDmag);
  reduced.table.means = ResultMeans(summary.meanDRa, summary.meanDDe, setup.photometry, summary.meanDmag);
}

// The lines the Information box adds for the solution.
std::vector<std::string> SolutionLines(const PlateSolution& plate, int starsUsed) {
  return {"  Plate Solution: " + plate.modelName(),
          "    Stars used:             " + FormatInt(starsUsed, 8),
          std::string("    rms d") + kAlpha + ": " + FormatReal(plate.rmsRa_arcsec, 5, 2) + "\"  d" + kDelta + ": " +
              FormatReal(plate.rmsDe_arcsec, 5, 2) + "\""};
}

}  // namespace

AllStarsObservation ReduceWithAllStars(const PixelSource& frame, const SolvedFrame& solved, const ObjectsInfoType& table,
                                       const ObservationSetup& setup, const TrailFitResult* trail) {
  AllStarsObservation result;
  result.table = table;
  ObjectsInfoType& t = result.table;
  t.No = 0;
  const int object = 1;
  const int cols = frame.cols(), rows = frame.rows();
  ReductionSummary& summary = result.reduced.summary;
  summary.plateDetermined = true;
  summary.photometry = setup.photometry;

  // The detection cuts a trail to a star's size: the fit's place stands.
  const double objectError_px = trail != nullptr ? 0.0 : TakeDetectedPlace(solved.detection, t, object);
  t.x[0] = cols / 2.0;
  t.y[0] = rows / 2.0;
  solved.plate.PixelToSky(t.x[0], t.y[0], t.RaObs[0], t.DeObs[0]);
  solved.plate.PixelToSky(t.x[object], t.y[object], t.RaObs[object], t.DeObs[object]);
  result.plate = LinearPlate(solved, cols, rows, t.RaObs[0], t.DeObs[0]);

  const ReductionInput input = ReductionInputFor(setup);
  if (setup.elements != nullptr && setup.elements->Valid) {
    summary.objectResiduals = PredictedPosition(input, t.Ra[object], t.De[object]);
    if (summary.objectResiduals) {
      PositionResidual(t.RaObs[object], t.DeObs[object], t.Ra[object], t.De[object], summary.dRa[object],
                       summary.dDe[object]);
    }
  }

  // The stars' residuals and, with photometry, their zero points.
  const Aperture aperture = ApertureFor(solved.detection);
  const StarZeroPoints stars = MeasureStarZeroPoints(frame, solved, aperture, setup.photometry);
  std::vector<double> usedDRa, usedDDe, zeroPoints;
  for (std::size_t i = 0; i < solved.matches.size(); ++i) {
    const MatchedReferenceStar& match = solved.matches[i];
    if (!match.used) continue;
    usedDRa.push_back(match.dRa);
    usedDDe.push_back(match.dDe);
    if (stars.measured[i]) zeroPoints.push_back(stars.of[i]);
  }
  summary.meanDRa = MeanAbsolute(usedDRa);
  summary.meanDDe = MeanAbsolute(usedDDe);
  const PlaceError placeError = trail != nullptr ? TrailPlaceError(solved, *trail, summary.rmsCorr)
                                                 : ObjectPlaceError(solved, t.x[object], t.y[object], objectError_px);
  summary.rmsRA_arcsec = placeError.ra_arcsec;
  summary.rmsDec_arcsec = placeError.de_arcsec;

  const double zeroPoint = FrameZeroPoint(zeroPoints, setup.settings.maxMagErr);
  if (setup.photometry)
    MeasureObjectMagnitude(frame, aperture, zeroPoint, !zeroPoints.empty(), trail, t, object, result.reduced);
  // No contrast index: the zero point rests on every matched star, not on pairs of them.
  result.plate.gamma = -10.0;

  FillResultTable(solved, stars, zeroPoint, t, object, setup, result.reduced);
  result.solutionLines = SolutionLines(solved.plate, static_cast<int>(usedDRa.size()));
  return result;
}

}  // namespace qv

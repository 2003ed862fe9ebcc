#include "observation/trailed_object.h"

#include <algorithm>
#include <cmath>

#include "core/angle_units.h"
#include "reduction/aperture_photometry.h"
#include "reduction/gaussian_width.h"
#include "reduction/trail_model.h"

namespace qv {

namespace {

// The star width taken when the frame's stars give none (FWHM, pixels).
constexpr double kDefaultFwhm_px = 3.0;
// The sky ring about the trail: from this far beyond the trail's reach, this wide (pixels).
constexpr double kRingGap_px = 2.0;
constexpr double kRingWidth_px = 8.0;
// A star is left out to where its light falls below the sky noise, at least this many
// widths (FWHM) from its centre.
constexpr double kLeastMaskWidths = 2.0;
// A detected source this close to the trail's segment (widths) may be the object itself (or
// a piece of its trail): it is not left out.
constexpr double kOnTrailWidths = 1.0;
// The length and direction are refined from this S/N of the object's light on, and the
// refined fit is taken when it lowers chi-square by more than this (two parameters more:
// 0.1 per cent by chance).
constexpr double kRefineFromSnr = 30.0;
constexpr double kRefinedChi2Drop = 13.8;

// The stars near the trail that are not the object: the catalogue's at their places through
// the plate, the detection's off the trail's segment.
std::vector<TrailMaskDisc> StarsNearTrail(const SolvedFrame& solved, double x, double y, double dx, double dy,
                                          double fwhm, double noise, double reach) {
  const double ax = x - 0.5 * dx, ay = y - 0.5 * dy;
  const double least = kLeastMaskWidths * fwhm;
  std::vector<TrailMaskDisc> masks;
  for (const FieldStar& star : solved.catalogue.stars) {
    double sx = 0, sy = 0;
    if (!solved.plate.SkyToPixel(star.raAtEpoch, star.deAtEpoch, sx, sy)) continue;
    if (DistanceToSegment(sx, sy, ax, ay, dx, dy) < reach + least) masks.push_back({sx, sy, least});
  }
  const double sigma = fwhm / kFwhmPerSigma;
  for (const DetectedStar& star : solved.detection.stars) {
    const double d = DistanceToSegment(star.x, star.y, ax, ay, dx, dy);
    if (d < kOnTrailWidths * fwhm) continue;
    const double radius =
        star.peak > noise && noise > 0 ? std::max(least, sigma * std::sqrt(2.0 * std::log(star.peak / noise)) + 1.0)
                                       : least;
    if (d < reach + radius) masks.push_back({star.x, star.y, radius});
  }
  return masks;
}

double Chi2Of(const TrailFitResult& fit, int parameters) { return fit.chi2PerFreedom * (fit.pixels - parameters); }

}  // namespace

double PredictedTrail::Length() const { return std::hypot(dx(), dy()); }

std::optional<PredictedTrail> TrailOnPlate(const PlateSolution& plate, double startRa_hours, double startDe_deg,
                                           double endRa_hours, double endDe_deg) {
  PredictedTrail trail;
  if (!plate.SkyToPixel(startRa_hours, startDe_deg, trail.x0, trail.y0) ||
      !plate.SkyToPixel(endRa_hours, endDe_deg, trail.x1, trail.y1))
    return std::nullopt;
  return trail;
}

bool MeasuredAsTrail(double length_px, double fwhm_px) {
  return length_px >= kTrailedFromWidths * (fwhm_px > 0 ? fwhm_px : kDefaultFwhm_px);
}

TrailFitResult MeasureTrailedObject(const PixelSource& frame, const SolvedFrame& solved, double x, double y,
                                    double dx, double dy) {
  const double fwhm = solved.detection.typicalFwhm > 0 ? solved.detection.typicalFwhm : kDefaultFwhm_px;
  TrailFitRequest request;
  request.shape.sigmaX = request.shape.sigmaY = fwhm / kFwhmPerSigma;
  request.shape.length_px = std::hypot(dx, dy);
  request.shape.angle_rad = std::atan2(dy, dx);
  request.x = x;
  request.y = y;
  const double reach = TrailReach(request.shape);
  const double ringInner = 0.5 * request.shape.length_px + reach + kRingGap_px;
  const ApertureMeasure ring = MeasureAperture(frame, x, y, 0, ringInner, ringInner + kRingWidth_px);
  request.sky = ring.valid ? ring.sky : solved.detection.skyLevel;
  request.noise = ring.valid && ring.skyNoise > 0 ? ring.skyNoise : solved.detection.skyNoise;
  request.masks = StarsNearTrail(solved, x, y, dx, dy, fwhm, request.noise, reach);

  const TrailFitResult fixed = FitTrail(frame, request);
  if (!fixed.valid || fixed.flux < kRefineFromSnr * fixed.fluxError) return fixed;
  // A bright trail shows its own length and direction: taken where they fit it clearly better.
  request.refineShape = true;
  request.x = fixed.x;
  request.y = fixed.y;
  const TrailFitResult refined = FitTrail(frame, request);
  if (!refined.valid || !refined.shapeRefined) return fixed;
  return Chi2Of(fixed, 4) - Chi2Of(refined, 6) > kRefinedChi2Drop ? refined : fixed;
}

SkyCovariance CentreCovarianceOnSky(const PlateSolution& plate, const TrailFitResult& fit) {
  // The plate's derivatives at the object: arcseconds on the sky per pixel.
  double ra = 0, de = 0, raX = 0, deX = 0, raY = 0, deY = 0;
  plate.PixelToSky(fit.x, fit.y, ra, de);
  plate.PixelToSky(fit.x + 1, fit.y, raX, deX);
  plate.PixelToSky(fit.x, fit.y + 1, raY, deY);
  const double cosDe = std::cos(de * kDegToRad);
  const auto raStep = [&](double other) {
    double d = other - ra;
    if (d > 12) d -= 24;
    if (d < -12) d += 24;
    return d * kArcsecPerHour * cosDe;
  };
  const double a = raStep(raX), b = raStep(raY);
  const double c = (deX - de) * kArcsecPerDeg, d = (deY - de) * kArcsecPerDeg;
  const double varRa = a * a * fit.varX + 2 * a * b * fit.covXY + b * b * fit.varY;
  const double varDe = c * c * fit.varX + 2 * c * d * fit.covXY + d * d * fit.varY;
  const double cov = a * c * fit.varX + (a * d + b * c) * fit.covXY + b * d * fit.varY;
  SkyCovariance out;
  out.ra_arcsec = std::sqrt(std::max(0.0, varRa));
  out.de_arcsec = std::sqrt(std::max(0.0, varDe));
  out.correlation = out.ra_arcsec > 0 && out.de_arcsec > 0 ? cov / (out.ra_arcsec * out.de_arcsec) : 0.0;
  return out;
}

}  // namespace qv

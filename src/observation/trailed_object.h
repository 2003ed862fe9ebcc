// A moving object measured on a solved frame by a fit of its trailed image (FitTrail): the
// frame's star width, the trail its motion draws during the exposure, the sky and its noise
// around the trail, and the stars of the catalogue and of the detection near the trail left
// out. Used wherever the object moves far enough in one exposure to leave a trail: a
// centroid in a box of a star's size slides along it.
#pragma once

#include <optional>

#include "core/pixel_source.h"
#include "observation/frame_solving.h"
#include "observation/place_uncertainty.h"
#include "reduction/trail_fit.h"

namespace qv {

// The object's way over the frame during the exposure: its pixel places at the start and at
// the end.
struct PredictedTrail {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double dx() const { return x1 - x0; }
  double dy() const { return y1 - y0; }
  double Length() const;
};

// The trail through the plate from the object's places (hours, degrees) at the start and
// the end of the exposure; nothing when either lies beyond the plate's projection.
std::optional<PredictedTrail> TrailOnPlate(const PlateSolution& plate, double startRa_hours, double startDe_deg,
                                           double endRa_hours, double endDe_deg);

// An object whose trail is at least this many star widths (FWHM) long is measured with the
// trail's fit; a shorter one as a star, as the measuring road always has.
inline constexpr double kTrailedFromWidths = 1.0;
bool MeasuredAsTrail(double length_px, double fwhm_px);

// Fits the object's trail (the motion dx, dy in pixels over the exposure) about (x, y) on
// `frame`, solved as `solved`. The length and direction are refined where the object is
// bright enough to tell them. Not valid, with the reason, as FitTrail.
TrailFitResult MeasureTrailedObject(const PixelSource& frame, const SolvedFrame& solved, double x, double y,
                                    double dx, double dy);

// The random error of the fitted centre on the sky: the fit's covariance carried through the
// plate at the object's place, per axis (right ascension times cos declination,
// declination, arcseconds) and the correlation of the two.
struct SkyCovariance {
  double ra_arcsec = 0, de_arcsec = 0, correlation = 0;
};
SkyCovariance CentreCovarianceOnSky(const PlateSolution& plate, const TrailFitResult& fit);

}  // namespace qv

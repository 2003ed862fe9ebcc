// The place and light of a moving object from a fit of its trailed image (TrailShape: the
// frame's star profile swept along the motion during the exposure) to the pixels along the
// trail. Weighted nonlinear least squares (Levenberg-Marquardt, analytic derivatives) of the
// centre at mid-exposure, the flux and the sky, and where asked and the trail allows also its
// length and direction. A centroid in a box cut to a star's size slides along a long trail;
// the fit uses every pixel of it, reaches the photon limit of the trailed model along and
// across the motion and, on a star (no length), that of a star.
#pragma once

#include <string>
#include <vector>

#include "core/pixel_source.h"
#include "reduction/trail_model.h"

namespace qv {

// A disc of pixels that holds light of something else (a star of the catalogue or of the
// detection): left out of the fit.
struct TrailMaskDisc {
  double x = 0, y = 0;  // centre (pixels)
  double radius = 0;    // pixels
};

struct TrailFitRequest {
  TrailShape shape;          // the star's width from the frame's stars, the motion predicted
  double x = 0, y = 0;       // where the centre is first looked for (pixels)
  double sky = 0;            // the sky level near the object (counts), a first value
  double noise = 0;          // the sky noise per pixel (counts, 1 sigma)
  double gain = 0;           // electrons per count; 0: the object's own photon noise left out
  double saturation = 65535; // pixels at or above this (counts) are left out
  std::vector<TrailMaskDisc> masks;
  bool refineShape = false;  // fit the length and direction too where the trail allows it
};

struct TrailFitResult {
  bool valid = false;
  std::string failure;           // why not valid, in words for the observer
  double x = 0, y = 0;           // the centre at mid-exposure (pixels)
  double flux = 0, fluxError = 0;  // counts above the sky over the whole trail, 1 sigma
  double sky = 0;                // counts per pixel
  TrailShape shape;              // the shape used; refined when shapeRefined
  bool shapeRefined = false;
  // The covariance of the centre (pixels^2), scaled by the fit's residuals, and its 1-sigma
  // errors along the trail's direction and across it.
  double varX = 0, varY = 0, covXY = 0;
  double alongError_px = 0, acrossError_px = 0;
  double chi2PerFreedom = 0;
  int pixels = 0;         // used in the fit
  int maskedByStars = 0;  // of the trail's box, left out for another star's light
  int saturated = 0;      // left out as saturated
  int rejected = 0;       // left out by the residuals (a cosmic ray, a hot pixel)
  double shareOnFrame = 1;  // of the trail's segment
  // Whether something was left out of the trail's own light (the reasons above).
  bool Masked() const { return maskedByStars > 0 || saturated > 0 || rejected > 0; }
};

// Iteration cap of the fit, and the change of the centre (pixels) below which it has settled.
inline constexpr int kMaxTrailSteps = 60;
inline constexpr double kTrailTolerance_px = 1e-4;
// A trail with less than this share of its segment on the frame is not measured.
inline constexpr double kLeastTrailShareOnFrame = 0.5;

// Fits the trailed image to the pixels within its reach of the trail (the box that follows
// the trail). Not valid, with the reason, for a trail mostly off the frame, too few pixels,
// no light above the sky, a centre that wanders off or a fit that does not settle.
TrailFitResult FitTrail(const PixelSource& frame, const TrailFitRequest& request);

// The Cramer-Rao bound of the centre for the trailed model of known shape with the centre,
// flux and sky unknown: the centre's covariance (pixels^2) from the inverse of the Fisher
// matrix over the same pixels the fit uses (on a frame of cols x rows), with the sky noise
// `noise` and, with `gain`, the object's photon noise. False when the pixels do not determine
// the parameters.
struct CentreCovariance {
  double varX = 0, varY = 0, covXY = 0;
};
bool TrailCentreBound(const TrailShape& shape, double x, double y, double flux, double noise, double gain, int cols,
                      int rows, CentreCovariance& bound);

}  // namespace qv

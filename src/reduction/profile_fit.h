// The place of a star image from a least-squares fit of a point-spread model: a circular
// Gaussian integrated over each pixel, on a flat sky. Unlike the threshold centroid, which
// weighs only the pixels above a threshold by their light and is pulled towards the nearest
// pixel centre by up to 15 per cent of the sub-pixel offset, the fit has no pixel-phase bias
// on stars of its own shape and its scatter comes close to the photon limit.
#pragma once

#include "core/pixel_source.h"

namespace qv {

struct ProfileFit {
  double x = 0.0, y = 0.0;  // centre (pixels, 1-based, pixel centres at whole numbers)
  double flux = 0.0;        // counts above the sky
  double sigma = 0.0;       // Gaussian width (pixels; FWHM = 2.3548 sigma)
  double sky = 0.0;         // counts per pixel
  double error_px = 0.0;    // 1 sigma per axis of the centre, from the fit's residuals
};

// Most Levenberg-Marquardt steps, and the step of the centre (pixels) below which the fit
// has settled. A NaN anywhere ends the fit as failed.
inline constexpr int kMaxProfileSteps = 60;
inline constexpr double kProfileTolerance_px = 1e-6;

// Fits the model to the pixels of the box (X +- dX, Y +- dY) that lie on the frame.
// Given: the box; startX, startY a first centre (pixels; the threshold centroid); startSky
// the sky level (counts).
// Returned: the fit; true when it settled on a star of positive flux whose centre lies within
// the box and whose width lies between kNarrowestProfile and the box's size. False (fit
// undefined) for a box with fewer pixels than twice the five parameters, a box without a star,
// or a fit that does not settle; the caller keeps its centroid then.
bool FitStarProfile(const PixelSource& image, int X, int Y, int dX, int dY, double startX, double startY,
                    double startSky, ProfileFit& fit);

// The narrowest profile the fit accepts (sigma, pixels): below it one pixel holds nearly all
// the light and the centre within it is not determined.
inline constexpr double kNarrowestProfile = 0.25;

// Given: the FWHM (pixels) and the S/N of a star's flux as a fit of its profile measures it
// (flux over its noise), where sigma = FWHM / 2.3548 is the width of the Gaussian before the
// pixels integrate it (the width FitStarProfile gives). Returns: the photon limit of its
// centre, 1 sigma per axis (pixels), sqrt(2) sqrt(sigma^2 + 1/12) / (S/N), the bound that the
// fit comes close to on a background-limited star; 0 when either is not positive.
double ProfileCentreError_px(double fwhm, double snr);

}  // namespace qv

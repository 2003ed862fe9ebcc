// The width and signal-to-noise ratio of a star image around its centroid: what the error of
// the centroid follows from.
#pragma once

#include "core/pixel_source.h"

namespace qv {

struct StarSpread {
  double fwhm_px = 0;  // full width at half maximum (pixels); 0 when there is no light
  double snr = 0;      // S/N of the star's light weighted by its own profile; 0 without light
};

// Given: the frame; the centroid (xc, yc) (pixels as PixelSource counts them); the half
//   sizes of the measuring box (pixels); the sky level and the sky noise per pixel (counts,
//   1 sigma).
// Returns: the width from the second moments of the light above the sky in a Gaussian
//   window that takes the width it measures (a few rounds, from a third of the box's half
//   size; held to 0.5 .. 8 pixels in sigma), and the S/N of the light in the window of that
//   width against the sky noise: flux / (noise sqrt(4 pi) sigma) for a Gaussian star.
// Notes: the sky noise is taken as at least that of whole counts (0.29), so a frame without
//   noise gives a finite S/N. The star's own photon noise is left out (the camera's gain is not known): for bright
//   stars the S/N is too high, where the centroid's error has reached its floor anyway.
StarSpread MeasureStarSpread(const PixelSource& frame, double xc, double yc, int halfWidth, int halfHeight, double sky,
                             double skyNoise);

}  // namespace qv

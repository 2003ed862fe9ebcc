// The light and the centre of a source from a fit of its known image: a Gaussian of width
// `sigma` (pixels) integrated over each pixel, drawn out evenly from -trail/2 to +trail/2 about
// its centre (a minor planet that moves during the exposure), its amplitude, and optionally its
// centre, fitted over a given sky by least squares. Weighing each pixel by the image, the fit
// reaches the S/N that the star detection tells, which the sum in a circle falls well short of,
// and a centre close to the photon limit also where the light is faint.
#pragma once

#include <vector>

#include "core/pixel_source.h"

namespace qv {

struct TrailedSourceFit {
  double flux = 0, error = 0;  // total counts above the sky, 1 sigma
  double x = 0, y = 0;         // the fitted centre
  double error_px = 0;         // of the centre, 1 sigma per axis
  bool valid = false;
};

// The image of a source over a window of pixels about a centre.
class TrailedSourceImage {
 public:
  TrailedSourceImage(double sigma, double trailX, double trailY);
  // Sets the window of pixels about (cx, cy) that holds the image: x0..x0+w-1, y0..y0+h-1.
  void Window(double cx, double cy);
  // The image's share of each pixel of the window, for a source centred on (cx, cy); row
  // after row.
  void Fill(double cx, double cy, std::vector<double>& model) const;

  int x0 = 0, y0 = 0, w = 0, h = 0;

 private:
  double sigma_, trailX_, trailY_, reach_;
};

// The source's light at (cx, cy) over `sky` (counts per pixel) with the pixel noise `noise`;
// with `fitCentre` the centre is fitted too (Gauss-Newton from (cx, cy)). Not valid without
// noise, where the image has no pixel on the frame, or when the centre wanders off.
TrailedSourceFit FitTrailedSource(const PixelSource& pixels, double cx, double cy, double sigma, double trailX,
                                  double trailY, double sky, double noise, bool fitCentre);

}  // namespace qv

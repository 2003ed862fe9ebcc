// Measuring the star images of one source footprint: the centroid with a Gaussian window
// that follows the star (iterated until it sits on the star), the width and elongation from
// the windowed second moments, the flux in an aperture and the S/N of the windowed flux.
// Weighing each pixel by the star's own profile, the windowed centroid comes close to the
// photon limit of a star's place; the threshold centroid of the interactive measurement (all
// pixels above a threshold, weighed by their light) scatters about a quarter more at S/N 15
// on synthetic frames, and the windowed one needs no threshold to move with the sky's noise.
// Where a footprint holds several peaks, each star is measured with the light of the others
// taken away (as Gaussians of the typical width), so a close neighbour does not pull it aside.
#pragma once

#include <cstdint>
#include <vector>

#include "detection/background_map.h"
#include "detection/source_footprints.h"

namespace qv {

struct StarImage {
  double x = 0, y = 0;          // centroid, 0-based pixels
  double startX = 0, startY = 0;  // the peak the measurement started from
  double flux = 0;              // in the aperture, above the sky (counts)
  double snr = 0;               // windowed flux over its noise
  double peak = 0;              // brightest pixel near the centroid above the sky (counts)
  double peakShare = 0;         // that pixel's share of the light of the 3 x 3 pixels around it
  double sigmaMajor = 0, sigmaMinor = 0;  // width along the axes of the image (pixels, sigma)
  bool saturated = false;
  bool measured = false;        // the window settled on light inside the frame
};

struct StarMeasuring {
  const std::uint16_t* pixels;  // the frame, rows one after another
  int cols, rows;
  const BackgroundMap& background;
  double windowSigma;           // pixels; also the width of the model of a neighbour
  double apertureRadius;        // pixels
  double gain;                  // electrons per count, 0: no photon noise of the star
  std::uint16_t saturation;
  // The pixels that hold no measurement (cols x rows flags, 1 for such a pixel); null: none.
  const std::uint8_t* unusable = nullptr;
};

// One StarImage per peak of `source`, in the order of its peaks.
std::vector<StarImage> MeasureFootprint(const SourceFootprint& source, const StarMeasuring& how);

}  // namespace qv

// Finding the stars of a frame: a map of the sky background, the sources that stand above
// its noise, their places, fluxes and widths, and the rejection of what is no star image
// (hot pixels, cosmic-ray hits, trails of moving objects, pairs too close to measure apart).
#pragma once

#include <cstdint>
#include <vector>

#include "core/pixel_source.h"
#include "core/work_progress.h"

namespace qv {

struct DetectedStar {
  double x = 0, y = 0;  // centroid; pixel coordinates as PixelSource counts them (x = 1..cols
                        // from the left, y = 1..rows from the top, pixel centres at whole numbers)
  double flux = 0;      // counts above the local background, within 1.5 widths of the centroid
  double peak = 0;      // brightest pixel above the local background (counts)
  double fwhm = 0;      // width (pixels), the geometric mean of the widths along both axes
  double snr = 0;       // flux over its noise, as measured with the star's own profile as weight:
                        // for a faint star flux / (sky noise sqrt(4 pi) sigma), sigma = FWHM / 2.355
  int area = 0;         // pixels above the threshold (of the smoothed frame) in the star's area,
                        // which the stars of a close group share
  bool saturated = false;
  double elongation = 1;  // longer over shorter axis of the star image
  bool trail = false;     // a drawn-out image kept by DetectionSettings::keepTrails
};

struct DetectionSettings {
  double threshold = 4.0;             // k: times the local noise of the smoothed frame
  int minArea = 3;                    // pixels above the threshold
  int meshSize = 64;                  // background boxes (pixels)
  std::uint16_t saturation = 65535;   // counts at or above which a pixel is saturated
  double expectedFwhm = 3.0;          // width (pixels) the smoothing is matched to; the
                                      // measurement follows the frame's own stars
  double gain = 0.0;                  // electrons per count; 0 leaves the star's own photon
                                      // noise out of its S/N
  double narrowRatio = 0.5;           // narrower than this share of the typical width: a
                                      // hot pixel or a cosmic ray
  double elongationMargin = 0.15;     // more elongated than the typical star by this much
                                      // (axis ratio): a trail or a blend
  double trailElongation = 1.6;       // axis ratio of the area above the threshold from which
                                      // a source of drawn-out star images is a trail
  bool keepTrails = false;            // keep trails and drawn-out single images as sources
                                      // (marked `trail`, counted still): a night's moving
                                      // objects are among them, where a plate wants none
};

struct StarDetection {
  std::vector<DetectedStar> stars;    // brightest (flux) first
  double skyLevel = 0, skyNoise = 0;  // typical background and its noise (counts)
  double typicalFwhm = 0;             // width of the frame's star images (pixels)
  int hotPixels = 0, cosmicRays = 0, trails = 0, blends = 0;  // rejected, for the summary
  bool stopped = false;               // the progress callback asked to stop
};

// The stars of `frame`. Progress is reported in shares of the work done; when `progress`
// returns false the detection stops and returns no stars, with `stopped` set.
StarDetection DetectStars(const PixelSource& frame, const DetectionSettings& settings,
                          const WorkProgress& progress = {});

}  // namespace qv

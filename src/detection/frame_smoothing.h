// A frame smoothed with a Gaussian matched to the width of a star image, which raises a faint
// star above the noise far more than a single pixel of noise: the detection thresholds the
// smoothed frame.
#pragma once

#include <cstdint>
#include <vector>

#include "detection/progress_span.h"

namespace qv {

struct SmoothedFrame {
  std::vector<float> values;  // rows one after another, 0-based
  // Noise of a smoothed pixel as a share of the noise of one raw pixel (white noise) is
  // noiseFactorX[x] * noiseFactorY[y]; it rises near the edges, where the kernel is cut off.
  std::vector<float> noiseFactorX, noiseFactorY;
  bool stopped = false;
};

// Smooths `pixels` (cols x rows, rows one after another) with a normalised Gaussian of the
// given FWHM (pixels); near the edges the cut-off kernel is normalised again, so the level
// of the sky stays.
SmoothedFrame SmoothFrame(const std::uint16_t* pixels, int cols, int rows, double fwhm,
                          const ProgressSpan& progress);

}  // namespace qv

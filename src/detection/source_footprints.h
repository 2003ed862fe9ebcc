// The footprints of the sources on a smoothed frame: the connected areas of pixels above the
// sky level plus k times the local noise, and the peaks inside each one that stand apart
// from each other (two stars close together share a footprint but keep two peaks).
#pragma once

#include <vector>

#include "detection/background_map.h"
#include "detection/frame_smoothing.h"
#include "detection/progress_span.h"

namespace qv {

struct PixelRun {
  int y = 0, x0 = 0, x1 = 0;  // 0-based, x0..x1 inclusive
};

struct SourcePeak {
  int x = 0, y = 0;      // 0-based pixel of the smoothed frame
  double height = 0.0;   // above the sky level (counts, smoothed)
};

struct SourceFootprint {
  std::vector<PixelRun> runs;
  int area = 0;
  int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  double elongation = 1.0;  // of the area: longer over shorter axis of its pixels' spread
  std::vector<SourcePeak> peaks;  // highest first
};

struct FootprintSearch {
  double threshold = 3.5;  // times the local noise of the smoothed frame
  int minArea = 3;
};

struct Footprints {
  std::vector<SourceFootprint> sources;
  bool stopped = false;
};

// The footprints of at least `minArea` pixels, 8-connected.
Footprints FindFootprints(const SmoothedFrame& smoothed, const BackgroundMap& background,
                          int cols, int rows, const FootprintSearch& search,
                          const ProgressSpan& progress);

}  // namespace qv

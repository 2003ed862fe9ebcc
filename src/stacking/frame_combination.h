// Combining the resampled frames pixel by pixel: a mean that leaves out what stands off the
// others (a satellite's trail, a cosmic-ray hit, a star that trails through the object's
// place) or the median. Streamed: each frame is resampled once and set aside on disk, and the
// stack is combined from bands of rows, so that forty frames of 4096 x 4096 need no more
// memory than one frame, one resampled frame and a band of every frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/work_progress.h"
#include "stacking/frame_resampling.h"

namespace qv {

enum class Combination { kClippedMean, kMedian };

// The frames one stack takes at most.
inline constexpr int kMostStackedFrames = 512;

struct CombinationOptions {
  Combination how = Combination::kClippedMean;
  // A value farther than kappa times the spread from the pixel's median is left out of the
  // mean (the spread from the median absolute deviation, robust to the very outliers).
  double kappa = 3.0;
  int threads = 1;
};

// The values of one stack pixel over the frames (count <= kMostStackedFrames) (NaN: the frame does not cover it) combined;
// `rejected[k]` is set for the values left out. NaN when no frame covers the pixel.
float CombinePixel(const float* values, int count, const CombinationOptions& options, bool* rejected);

struct CombinedStack {
  std::string failure;  // "" when the stack was made
  bool stopped = false;
  int cols = 0, rows = 0;
  std::vector<float> pixels;          // row 1 first; NaN where no frame covers the pixel
  std::vector<int> rejectedPixels;    // per frame added, the pixels the clipping left out
  std::vector<int> coveredPixels;     // per frame added, the stack pixels it covers
};

// Collects the frames of a stack one after another and combines them.
class FrameStacker {
 public:
  FrameStacker(int cols, int rows, const CombinationOptions& options);
  ~FrameStacker();
  FrameStacker(const FrameStacker&) = delete;
  FrameStacker& operator=(const FrameStacker&) = delete;

  // Resamples `frame` into the grid and sets the result aside; false (and `error`) when it
  // cannot be kept (the disk is full).
  bool Add(const FrameView& frame, const PixelMap& map, const LevelScale& level, std::string& error);
  // The same for a frame already resampled onto the grid (cols x rows values).
  bool AddResampled(const std::vector<float>& pixels, std::string& error);
  int frames() const { return frames_; }

  // Combines the frames added so far; `progress` hears the share of rows done.
  CombinedStack Combine(const WorkProgress& progress = {}) const;

 private:
  int cols_, rows_;
  CombinationOptions options_;
  int frames_ = 0;
  std::FILE* spill_ = nullptr;  // the resampled frames, one after another
};

}  // namespace qv

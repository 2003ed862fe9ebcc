// Combining the resampled frames pixel by pixel: a mean that leaves out what stands off the
// others (a satellite's trail, a cosmic-ray hit, a star that trails through the object's
// place) or the median. Streamed: each frame is resampled once and set aside, in memory up to
// kHeldBytes and beyond that in a temporary file, and the stack is combined from bands of
// rows, so that forty frames of 4096 x 4096 need no more memory than that share, one frame,
// one resampled frame and a band of every frame.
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

// A disc of the stack's grid where a frame gives no data.
struct MaskedDisc {
  double x = 0, y = 0, radius = 0;
};

// The resampled frames are kept in memory up to this many bytes (and half the free memory);
// the frames after them go to a temporary file. Writing to the file costs as much as the
// resampling itself, so a stack of twenty frames of 2048 x 2048 stays in memory.
inline constexpr std::uint64_t kHeldBytes = 768ull << 20;

// The frames one stack takes at most.
inline constexpr int kMostStackedFrames = 512;

struct CombinationOptions {
  Combination how = Combination::kClippedMean;
  // A value farther than kappa times the spread from the pixel's median is left out of the
  // mean (the spread first from the values' middle two thirds, which the very outliers do not
  // move, then from the standard deviation of the values kept).
  double kappa = 3.0;
  int threads = 1;
  // A region of the stack (pixels, inclusive) whose clipped pixels are counted apart, per
  // frame: where the object stands, so that a trail through it is told. Empty: none.
  int watchX0 = 1, watchY0 = 1, watchX1 = 0, watchY1 = 0;
  // The resampled frames held in memory at most (bytes); the rest go to the temporary file.
  std::uint64_t heldBytes = kHeldBytes;
};

// The values of one stack pixel over the frames (count <= kMostStackedFrames) (NaN: the frame
// does not cover it) combined, the mean weighted by `weights` (none: alike); `rejected[k]` is
// set for the values left out. NaN when no frame covers the pixel.
float CombinePixel(const float* values, int count, const CombinationOptions& options, bool* rejected,
                   const float* weights = nullptr);

struct CombinedStack {
  std::string failure;  // "" when the stack was made
  bool stopped = false;
  int cols = 0, rows = 0;
  std::vector<float> pixels;          // row 1 first; NaN where no frame covers the pixel
  std::vector<int> rejectedPixels;    // per frame added, the pixels the clipping left out
  std::vector<int> coveredPixels;     // per frame added, the stack pixels it covers
  std::vector<int> rejectedWatched;   // per frame added, the rejected pixels of the watched region
};

// Collects the frames of a stack one after another and combines them.
class FrameStacker {
 public:
  FrameStacker(int cols, int rows, const CombinationOptions& options);
  ~FrameStacker();
  FrameStacker(const FrameStacker&) = delete;
  FrameStacker& operator=(const FrameStacker&) = delete;

  // Resamples `frame` into the grid and sets the result aside, without the discs `masked`
  // (stack pixels: the stars of a frame stacked on the object, which would trail through
  // the stack); false (and `error`) when it cannot be kept (the disk is full).
  bool Add(const FrameView& frame, const PixelMap& map, const LevelScale& level, std::string& error,
           const std::vector<MaskedDisc>& masked = {});
  // The same for a frame already resampled onto the grid (cols x rows values) with its weight.
  bool AddResampled(std::vector<float> pixels, std::string& error, double weight = 1);
  int frames() const { return frames_; }

  // Combines the frames added so far; `progress` hears the share of rows done.
  CombinedStack Combine(const WorkProgress& progress = {}) const;

 private:
  int cols_, rows_;
  CombinationOptions options_;
  int frames_ = 0;
  std::vector<float> weights_;
  std::uint64_t heldLimit_;
  std::vector<std::vector<float>> held_;  // the first frames
  std::FILE* spill_ = nullptr;            // the frames after them, one after another
  // A band of frame k's rows y0..y0 + pixels / cols - 1 into `into`.
  bool ReadBand(int k, int y0, std::size_t pixels, float* into) const;
};

}  // namespace qv

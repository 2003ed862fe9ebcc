// Resampling a frame into the stack's pixel grid.
//
// The interpolation is cubic convolution (Keys, a = -1/2) over 4 x 4 pixels. Its weights add
// up to one at every sub-pixel place, so a star's flux is kept whatever the shift; it passes
// through the samples, so an unshifted frame comes back unchanged; and it widens a star's
// image by only a few hundredths of a pixel where bilinear interpolation blurs it by up to
// half a pixel (its weights average two pixels at a half-pixel shift), which spreads the
// object's light over more sky noise and biases the centroids of an undersampled star.
// Lanczos-3 keeps the width a little better still, but costs 36 taps against 16 and rings
// more around hot pixels and saturated stars; with the stack's frames already sampled at two
// or three pixels per star width the difference is below the noise.
#pragma once

#include <cstdint>
#include <vector>

#include "stacking/pixel_map.h"

namespace qv {

// The rows of a frame as read, 16-bit: row y (1..rows) at rowData[y - 1].
struct FrameView {
  int cols = 0, rows = 0;
  std::vector<const std::uint16_t*> rowData;
  // The pixels that hold no measurement (cols x rows flags, row 1 first, 1 for such a pixel);
  // null: none. A stack pixel whose kernel reaches one has no data from this frame.
  const std::uint8_t* unusable = nullptr;
};

// How a frame's counts are brought to those of the reference frame: its own sky level taken
// off, what is left scaled (the flux ratio of the reference's stars to the frame's: a frame
// under thin cloud is brightened back) and the reference's sky level added.
struct LevelScale {
  double sky = 0;       // the frame's own background (counts)
  double scale = 1;     // reference flux / frame flux
  double level = 0;     // the reference frame's background (counts)
  // Its weight in the mean: the inverse square of its noise once scaled (a frame under cloud,
  // brightened back, brings its noise up with it), relative to the others'.
  double weight = 1;
};

// The interpolation kernel's weights for a place `t` (0 <= t < 1) after the pixel to the
// left: the weights of the pixels at offsets -1, 0, 1, 2. They add up to one.
void CubicWeights(double t, double weights[4]);

// Resamples rows y0..y1 (1-based, inclusive) of the stack's grid from `frame` through `map`,
// into `out` (one float a pixel, row y0 first, cols() of `map` a row). A pixel whose place
// lies outside the frame is NaN (no data); the flux is kept per area (times the map's area).
void ResampleRows(const FrameView& frame, const PixelMap& map, const LevelScale& level, int y0, int y1, float* out);

// The whole grid, on `threads` threads.
std::vector<float> ResampleFrame(const FrameView& frame, const PixelMap& map, const LevelScale& level, int threads = 1);

}  // namespace qv

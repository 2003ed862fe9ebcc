// A colour camera's mosaic turned into one brightness frame for measuring, on the mosaic's own
// pixel grid. Each colour is interpolated at every pixel from its samples in the 3 x 3
// neighbourhood with the weights [1 2 1; 2 4 2; 1 2 1], symmetric about the pixel, so that no
// colour, and no star, moves by half a pixel as a 2 x 2 superpixel would move it. The
// luminance (R + 2G + B) / 4 is then the mosaic smoothed by [1 2 1; 2 4 2; 1 2 1] / 16,
// whatever the colour of the pixel. Pixels of the bad-pixel map take no part; near the
// frame's edge the weights present are renormalised.
#pragma once

#include "calibration/bad_pixel_map.h"
#include "calibration/float_frame.h"
#include "calibration/frame_facts.h"

namespace qv {

enum class MosaicOutput { kLuminance, kRed, kGreen, kBlue };

// "luminance", "red", "green", "blue".
const char* MosaicOutputName(MosaicOutput output);

// The frame of `output` from the mosaic `frame` of pattern `pattern` with the offsets;
// `map` may be empty. On up to `threads` threads.
FloatFrame DebayeredFrame(const FloatFrame& frame, BayerPattern pattern, int xOffset, int yOffset,
                          MosaicOutput output, const BadPixelMap& map, int threads = 1);

}  // namespace qv

// The pixels of a frame as rows of 16-bit values, each row its own allocation, so that a
// frame needs no single block as large as itself.
#pragma once

#include <memory>
#include <vector>

#include "images/image_param.h"

namespace qv {

// rows[y - 1] is row y of the frame.
using PixelRows = std::vector<std::unique_ptr<Word[]>>;

// `rows` rows of `cols` pixels each, set to 0, after a free-memory test per row. False (and
// no rows) when one does not fit.
bool AllocatePixelRows(PixelRows& pixels, int cols, int rows);

// Row y (1..rows) of `pixels`, or null when it is not allocated.
inline Word* RowOf(const PixelRows& pixels, int y) {
  return y >= 1 && y <= static_cast<int>(pixels.size()) ? pixels[y - 1].get() : nullptr;
}

}  // namespace qv
